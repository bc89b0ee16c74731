// DOS path resolution: whatever the text, the entry it names lies inside the
// mount. The mount holds a directory, a file and symbolic links that lead
// out of it (directly, through "..", and through a chain), so an escape by
// any route shows.
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/dos_paths.h"

namespace {

struct Tree {
    std::string outside, root;
    Tree() {
        char templ[] = "/tmp/mirsant-paths-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        outside = templ;
        root = outside + "/MOUNT";
        mkdir(root.c_str(), 0755);
        mkdir((root + "/SUB").c_str(), 0755);
        mkdir((outside + "/SECRET").c_str(), 0755);
        Touch(outside + "/SECRET/KEY.TXT");
        Touch(root + "/SUB/FILE.TXT");
        Touch(root + "/AUTOEXEC.BAT");
        Link(outside + "/SECRET", root + "/OUT");
        Link("../..", root + "/SUB/UP");
        Link("SUB/UP", root + "/CHAIN");
        Link("SUB", root + "/INSIDE");
        Link(outside + "/SECRET/KEY.TXT", root + "/KEY.LNK");
        char* real = realpath(root.c_str(), nullptr);
        root = real;
        free(real);
    }
    static void Touch(const std::string& p) {
        FILE* f = fopen(p.c_str(), "w");
        if (f) fclose(f);
    }
    static void Link(const std::string& to, const std::string& at) {
        if (symlink(to.c_str(), at.c_str()) != 0) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Tree tree;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool wild : {false, true}) {
        host::DosPath p;
        if (host::ParseDosPath(text, wild, p) != 0) continue;
        for (const std::string& part : p.parts)
            if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
                part.find('/') != std::string::npos)
                std::abort();
        host::HostPath out;
        if (host::ResolveOnHost(tree.root, p, out) != 0) continue;
        if (!host::InsideRoot(tree.root, out.parent)) std::abort();
        if (p.wild) continue;  // a pattern names no entry; find first lists the parent
        if (out.path.compare(0, tree.root.size(), tree.root) != 0) std::abort();
        if (out.exists && !host::InsideRoot(tree.root, out.target)) std::abort();
    }
    return 0;
}
