// The glyph cache: strikes with a hash of their glyphs, one least-recently-used
// list over all of them, and a byte budget.
#include "gui/gdi/glyph_cache.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// What a kept glyph costs beyond its record and bits: the hash node and links.
constexpr size_t kNodeOverhead = 64;

struct GlyphNode {
    GlyphNode* newer = nullptr;
    GlyphNode* older = nullptr;
    GlyphStrike* strike = nullptr;
    uint32_t key = 0;
    size_t bytes = 0;
    GlyphRef glyph;
};

uint32_t KeyOf(unsigned index, GlyphMode mode) {
    return uint32_t(index) << 1 | (mode == GlyphMode::kGrey ? 1u : 0u);
}

} // namespace

// The nodes live in the hash itself (its nodes never move), so keeping a
// glyph costs one allocation for its place instead of two.
struct GlyphStrike {
    FT_Face face = nullptr;
    int pixels = 0;
    int rotation = 0;
    int refs = 0;
    bool listed = false; // still found by AcquireGlyphStrike
    std::unordered_map<uint32_t, GlyphNode> glyphs;
};

namespace {

struct Cache {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    size_t budget = kDefaultGlyphCacheBudget;
    size_t bytes = 0;
    size_t entries = 0;
    uint64_t hits = 0;
    uint64_t misses = 0;
    GlyphNode* newest = nullptr;
    GlyphNode* oldest = nullptr;
    std::vector<GlyphStrike*> strikes; // the listed ones

    void Unlink(GlyphNode* n) {
        (n->newer ? n->newer->older : newest) = n->older;
        (n->older ? n->older->newer : oldest) = n->newer;
        n->newer = n->older = nullptr;
    }
    void PushNewest(GlyphNode* n) {
        n->older = newest;
        n->newer = nullptr;
        if (newest) newest->newer = n;
        newest = n;
        if (!oldest) oldest = n;
    }
    // Takes the node out of the list and its glyph into dead (freed once
    // nobody draws it any more, after the lock is left); the node itself
    // goes with its strike's hash entry, which fromStrike erases now.
    void Remove(GlyphNode* n, bool fromStrike, std::vector<GlyphRef>* dead) {
        Unlink(n);
        bytes -= n->bytes;
        --entries;
        dead->push_back(std::move(n->glyph));
        if (fromStrike) n->strike->glyphs.erase(n->key);
    }
    void DropStrikeGlyphs(GlyphStrike* s, std::vector<GlyphRef>* dead) {
        for (auto& [key, node] : s->glyphs)
            Remove(&node, false, dead);
        s->glyphs.clear();
    }
    void Trim(std::vector<GlyphRef>* dead) {
        while (bytes > budget && oldest)
            Remove(oldest, true, dead);
    }
    void Unlist(GlyphStrike* s) {
        if (!s->listed) return;
        strikes.erase(std::find(strikes.begin(), strikes.end(), s));
        s->listed = false;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Freeing glyphs may run arbitrary destructors: done after the lock is left.
void FreeNodes(std::vector<GlyphRef>& dead) {
    dead.clear();
}

} // namespace

GlyphStrike* AcquireGlyphStrike(FT_Face face, int pixels, int rotation) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    for (GlyphStrike* s : c.strikes) {
        if (s->face == face && s->pixels == pixels && s->rotation == rotation) {
            ++s->refs;
            return s;
        }
    }
    auto* s = new GlyphStrike;
    s->face = face;
    s->pixels = pixels;
    s->rotation = rotation;
    s->refs = 1;
    s->listed = true;
    c.strikes.push_back(s);
    return s;
}

void ReleaseGlyphStrike(GlyphStrike* strike) {
    if (!strike) return;
    Cache& c = TheCache();
    std::vector<GlyphRef> dead;
    {
        std::lock_guard lock(c.mutex);
        if (--strike->refs > 0) return;
        c.DropStrikeGlyphs(strike, &dead);
        c.Unlist(strike);
    }
    FreeNodes(dead);
    delete strike;
}

void DropFaceGlyphs(FT_Face face) {
    Cache& c = TheCache();
    std::vector<GlyphRef> dead;
    {
        std::lock_guard lock(c.mutex);
        // Strikes still held stay alive for their holders, but a new face at
        // the same address must never find them.
        for (GlyphStrike* s : std::vector<GlyphStrike*>(c.strikes)) {
            if (s->face != face) continue;
            c.DropStrikeGlyphs(s, &dead);
            c.Unlist(s);
        }
    }
    FreeNodes(dead);
}

GlyphRef FindCachedGlyph(GlyphStrike* strike, unsigned index, GlyphMode mode) {
    Cache& c = TheCache();
    if (!strike || !c.enabled.load(std::memory_order_relaxed)) return nullptr;
    std::lock_guard lock(c.mutex);
    const auto it = strike->glyphs.find(KeyOf(index, mode));
    if (it == strike->glyphs.end()) {
        ++c.misses;
        return nullptr;
    }
    ++c.hits;
    GlyphNode* n = &it->second;
    if (c.newest != n) {
        c.Unlink(n);
        c.PushNewest(n);
    }
    return n->glyph;
}

GlyphRef KeepCachedGlyph(GlyphStrike* strike, unsigned index, GlyphMode mode, GlyphRef glyph) {
    Cache& c = TheCache();
    if (!strike || !glyph || !c.enabled.load(std::memory_order_relaxed)) return glyph;
    const size_t bytes = glyph->Bytes() + kNodeOverhead;
    std::vector<GlyphRef> dead;
    GlyphRef answer = glyph;
    {
        std::lock_guard lock(c.mutex);
        // A glyph larger than the whole budget is drawn but not kept, and so
        // is one of a strike whose face is closing.
        if (bytes > c.budget || !strike->listed) return glyph;
        auto [it, added] = strike->glyphs.try_emplace(KeyOf(index, mode));
        if (!added) return it->second.glyph; // another thread was first
        GlyphNode* n = &it->second;
        n->strike = strike;
        n->key = it->first;
        n->bytes = bytes;
        n->glyph = std::move(glyph);
        c.PushNewest(n);
        c.bytes += bytes;
        ++c.entries;
        c.Trim(&dead);
    }
    FreeNodes(dead);
    return answer;
}

void SetGlyphCacheBudget(size_t bytes) {
    Cache& c = TheCache();
    std::vector<GlyphRef> dead;
    {
        std::lock_guard lock(c.mutex);
        c.budget = bytes;
        c.Trim(&dead);
    }
    FreeNodes(dead);
}

size_t GlyphCacheBudget() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return c.budget;
}

void SetGlyphCacheEnabled(bool enabled) {
    TheCache().enabled.store(enabled);
    if (!enabled) ClearGlyphCache();
}

bool GlyphCacheEnabled() {
    return TheCache().enabled.load();
}

void ClearGlyphCache() {
    Cache& c = TheCache();
    std::vector<GlyphRef> dead;
    {
        std::lock_guard lock(c.mutex);
        dead.reserve(c.entries);
        for (GlyphStrike* s : c.strikes)
            c.DropStrikeGlyphs(s, &dead);
        // Unlisted strikes still held by fonts keep nodes only in the list.
        while (c.oldest)
            c.Remove(c.oldest, true, &dead);
    }
    FreeNodes(dead);
}

GlyphCacheStats GetGlyphCacheStats() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    return {c.bytes, c.entries, c.strikes.size(), c.hits, c.misses};
}
