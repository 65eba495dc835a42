// Seams: calls the engine makes into parts that are not built yet. Each has
// its final name and its simplest answer; the work that builds the real one
// removes it from here. None is open at present.
