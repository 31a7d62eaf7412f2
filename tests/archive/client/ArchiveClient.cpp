// Packs a folder with the installed archive library, reads an item, unpacks
// the archive to a folder and into memory, and compares every byte.
// Usage: ArchiveClient WORK_FOLDER (made empty beforehand). 0 on success.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pakrune/Quillet.h>
#include <zipengine/ZipEngine.h>

namespace fs = std::filesystem;

namespace {

class Listener : public Quillet {
public:
    std::vector<std::string> files;
    std::int32_t items = 0;
    void OnFile(const char* text, std::int32_t) override { files.push_back(text); }
    // Overwritten by each notice, so it ends as the count the last one gave.
    void OnProgress(std::int32_t, std::int32_t count, std::int32_t) override { items = count; }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Fail(const std::string& what, std::int32_t result = 0) {
    std::fprintf(stderr, "client: %s (result %d)\n", what.c_str(), static_cast<int>(result));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: ArchiveClient WORK_FOLDER");
    const fs::path work = argv[1];
    // The second file is 70003 bytes, and its different ending shows a copy that was cut short.
    const std::map<std::string, std::string> files = {{"a.txt", "alpha\n"},
                                                      {"sub/b.bin", std::string(70000, 'b') + "end"}};
    for (const auto& [name, bytes] : files) {
        fs::create_directories((work / "data" / name).parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // packing starts.
        std::ofstream(work / "data" / name, std::ios::binary) << bytes;
    }
    const std::string archive = (work / "data.zip").string();

    Listener packer;
    if (!packer.bZip(archive.c_str(), (work / "data").c_str(), "*", 1)) return Fail("packing", packer.result);
    // Sorted because the order of the notices is the engine's own, while the expected list is
    // alphabetical.
    std::sort(packer.files.begin(), packer.files.end());
    if (packer.files != std::vector<std::string>{"a.txt", "sub/b.bin"}) return Fail("packed files");

    // Item 0 may be either file, so it is looked up by the name it reports and must have that
    // file's size: 6 for a.txt, 70003 for sub/b.bin.
    QuilletItem item(archive.c_str(), 0);
    const auto found = files.find(item.name);
    if (found == files.end() || item.value != static_cast<std::int32_t>(found->second.size())) {
        return Fail(std::string("item 0: ") + item.name);
    }

    Listener unpacker;
    if (!unpacker.bUnZip(archive.c_str(), (work / "out").c_str(), nullptr)) {
        return Fail("unpacking", unpacker.result);
    }
    if (unpacker.items != 2 || unpacker.files.size() != 2) return Fail("unpacking notices");
    for (const auto& [name, bytes] : files) {
        if (Read(work / "out" / name) != bytes) return Fail("unpacked " + name);
    }

    // found still points at item 0's entry, so the buffer has exactly the size of the item asked
    // for below.
    std::string memory(found->second.size(), '\0');
    if (!unpacker.bUnZipToMem(archive.c_str(), 0, memory.data(), static_cast<std::uint32_t>(memory.size())) ||
        memory != found->second) {
        return Fail("unpacking into memory", unpacker.result);
    }
    // The same object has just succeeded, so the code checked here must come from this failing
    // call and not be left over.
    if (unpacker.bUnZip((work / "missing.zip").c_str(), (work / "out").c_str(), nullptr) ||
        unpacker.result != ZIPENGINE_E_OPEN) {
        return Fail("a missing archive", unpacker.result);
    }
    std::printf("client: packed, read and unpacked %zu files\n", files.size());
    return 0;
}
