// Seams: what the simulated middleware writes into parts that are not built
// yet. Each has its final name and its simplest form; the work that builds the
// real one removes it from here.

// Search windows: the searching window's found count.
extern "C" {
int searching_found_count = 0;
}
