/*
 * Keeps a built tile set in one binary file and loads it back if the file proves intact and made
 * for the same key. Write lays out header and tiles in memory, appends a checksum and moves the
 * result into place through a temporary file. Read checks size, magic and checksum, then the
 * header, then each tile, and stops at the first mismatch. Both list the fields in the same order,
 * so a layout change must be made in both, with a new kFileVersion.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/nav/NavTileValidator.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The layout is the host's (little-endian x86-64 here): a cache is a per-machine file, never shipped.
constexpr char kMagic[8] = {'H', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFileVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 1ull << 30;  // no city mesh comes near 1 GiB

// Appends values as their raw bytes, so T must be plain data without pointers.
class Writer {
  public:
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void Raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<unsigned char> bytes;
};

// Walks over bytes it does not own. at_ never passes n_, so n_ - at_ cannot wrap, and a read that
// returns false changes neither the position nor the target.
class Reader {
  public:
    Reader(const unsigned char* p, std::size_t n) : p_(p), n_(n) {}
    template <class T>
    bool Get(T& v) {
        if (n_ - at_ < sizeof v) return false;
        std::memcpy(&v, p_ + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Raw(std::vector<unsigned char>& out, std::size_t n) {
        if (n_ - at_ < n) return false;
        out.assign(p_ + at_, p_ + at_ + n);
        at_ += n;
        return true;
    }
    std::size_t left() const { return n_ - at_; }

  private:
    const unsigned char* p_;
    std::size_t n_;
    std::size_t at_ = 0;
};

}  // namespace

// FNV-1a, 64 bits.
std::uint64_t NavMeshCache::Checksum(const unsigned char* p, std::size_t n) {
    // The multiplication wraps at 64 bits, and empty input gives the start value. Changing either
    // constant would make Read refuse the files already written.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

fs::path NavMeshCache::FileFor(const fs::path& dir, std::uint64_t key) {
    char name[40];
    // Sixteen hex digits with leading zeros give names of equal length: key 255 becomes
    // navmesh-00000000000000ff.bin.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return dir / name;
}

NavMeshCache::ReadResult NavMeshCache::Read(const fs::path& file, std::uint64_t key, NavTileSet& out,
                                            std::string& why) {
    out = NavTileSet{};
    std::error_code ec;
    // A directory, or a path that cannot be examined, counts as missing too, and `why` stays
    // untouched.
    if (!fs::is_regular_file(file, ec)) return ReadResult::Missing;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        why = ec ? "cannot read its size" : "it is implausibly large";
        return ReadResult::Corrupt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "cannot read it";
        return ReadResult::Corrupt;
    }
    // There must be room for the magic and the checksum, 16 bytes in all; otherwise the
    // subtraction below would wrap.
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "it is not a navmesh cache file";
        return ReadResult::Corrupt;
    }
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body)) {
        why = "its checksum does not match";
        return ReadResult::Corrupt;
    }

    Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    std::uint32_t version = 0, detourVersion = 0, tileCount = 0;
    std::uint64_t fileKey = 0;
    NavTileSet set;
    float origin[3];
    if (!r.Get(version) || !r.Get(detourVersion) || !r.Get(fileKey) || !r.Get(origin) ||
        !r.Get(set.tileWidth) || !r.Get(set.tileDepth) || !r.Get(set.maxTiles) ||
        !r.Get(set.maxPolysPerTile) || !r.Get(tileCount)) {
        why = "its header is cut short";
        return ReadResult::Corrupt;
    }
    if (version != kFileVersion || detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        why = "it was written by another version";
        return ReadResult::Corrupt;
    }
    // The name from FileFor carries the key too, but a file copied or renamed to it is caught
    // here.
    if (fileKey != key) {
        why = "it holds the mesh of other geometry";
        return ReadResult::Corrupt;
    }
    set.origin = {origin[0], origin[1], origin[2]};
    // The negated comparisons refuse NaN sizes as well as zero and negative ones.
    if (!(set.tileWidth > 0.0f) || !(set.tileDepth > 0.0f) || set.maxTiles <= 0 || set.maxPolysPerTile <= 0 ||
        static_cast<std::int64_t>(tileCount) > set.maxTiles) {
        why = "its grid is impossible";
        return ReadResult::Corrupt;
    }
    if (!NavTileValidator::GridSound(set, why)) return ReadResult::Corrupt;
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        NavTileSet::Tile tile;
        std::uint32_t n = 0;
        // `n` comes from the file, and Raw compares it with the bytes left before it allocates, so
        // an oversized length fails without a huge request.
        if (!r.Get(tile.x) || !r.Get(tile.z) || !r.Get(n) || !r.Raw(tile.data, n)) {
            why = "a tile is cut short";
            return ReadResult::Corrupt;
        }
        if (!NavTileValidator::TileSound(tile, set.maxPolysPerTile, why)) return ReadResult::Corrupt;
        set.tiles.push_back(std::move(tile));
    }
    if (r.left() != 0) {
        why = "it has bytes after the last tile";
        return ReadResult::Corrupt;
    }
    // Handed over once every tile has passed; each earlier return leaves `out` empty.
    out = std::move(set);
    return ReadResult::Loaded;
}

bool NavMeshCache::Write(const fs::path& file, std::uint64_t key, const NavTileSet& tiles,
                         std::string& error) {
    Writer w;
    w.Raw(kMagic, sizeof kMagic);
    w.Put(kFileVersion);
    w.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    w.Put(key);
    const float origin[3] = {tiles.origin.x, tiles.origin.y, tiles.origin.z};
    w.Put(origin);
    w.Put(tiles.tileWidth);
    w.Put(tiles.tileDepth);
    w.Put(tiles.maxTiles);
    w.Put(tiles.maxPolysPerTile);
    w.Put(static_cast<std::uint32_t>(tiles.tiles.size()));
    for (const NavTileSet::Tile& t : tiles.tiles) {
        w.Put(t.x);
        w.Put(t.z);
        w.Put(static_cast<std::uint32_t>(t.data.size()));
        w.Raw(t.data.data(), t.data.size());
    }
    // The sum is taken before Put appends it, so it covers all bytes ahead of it, magic included,
    // as Read expects.
    w.Put(Checksum(w.bytes.data(), w.bytes.size()));

    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Sits beside the target, so the rename stays within one directory. A write cut off midway
    // leaves its remains under the .tmp name, not the one FileFor gives.
    fs::path tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows would refuse on a
        // file opened this way.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<const char*>(w.bytes.data()),
                               static_cast<std::streamsize>(w.bytes.size()))) {
            error = "cannot write " + tmp.string();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + " to " + file.filename().string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
