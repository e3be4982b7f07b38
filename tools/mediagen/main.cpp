// mediagen: writes the show's generated media.
//   mediagen archive <Zumaro.zob> [--cache <dir>] [--dump <dir>]
//   mediagen launcher <container.gtz> <resource.cpp> [--dump <dir>]
//   mediagen soundtrack <out.mp3> [--cache <dir>]
#include "tools/mediagen/kit/progress.h"
#include "tools/mediagen/launcher_source.h"
#include "tools/mediagen/music/soundtrack.h"
#include "tools/mediagen/recipes/recipes.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>

namespace {

using mediagen::Bytes;

// Writes to a neighbouring ".part" file and renames it at the end, so a run interrupted while
// writing leaves an earlier file at `path` as it was.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::string partial = path + ".part";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path);
}

// The archive's recipes, in the order their files go into it.
struct Recipe {
    // Used for the progress line only; the files themselves are named by what `add` puts into the
    // set.
    const char* name;
    void (*add)(mediagen::MediaSet&);
};
constexpr Recipe kArchiveRecipes[] = {
    {"overlays", mediagen::addOverlays}, {"Nebuleuse", mediagen::addNebuleuse},
    {"Neurones", mediagen::addNeurones}, {"Plans", mediagen::addPlans},
    {"Oeil", mediagen::addOeil},         {"Cils", mediagen::addCils},
    {"Ghost", mediagen::addGhost},       {"Couple", mediagen::addCouple},
    {"Lettres", mediagen::addLettres},   {"Etoile", mediagen::addEtoile},
    {"Colonne", mediagen::addColonne},   {"Smile", mediagen::addSmile},
    {"Final", mediagen::addFinal},
};

// Returns the exit status 2, so callers can return it directly; main uses 1 for exceptions.
int usage() {
    std::fprintf(stderr, "usage: mediagen archive <Zumaro.zob> [--cache <dir>] [--dump <dir>]\n"
                         "       mediagen launcher <container.gtz> <resource.cpp> [--dump <dir>]\n"
                         "       mediagen soundtrack <out.mp3> [--cache <dir>]\n");
    return 2;
}

int run(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string command = argv[1];
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // An option takes the next argument as its value, whatever that looks like, and a repeated
        // option keeps the last value. An option in final place has no value and becomes
        // positional: "archive a.zob --dump" has two positionals, matches no command and ends in
        // the usage text.
        if (a.rfind("--", 0) == 0 && i + 1 < argc)
            options[a] = argv[++i];
        else
            positional.push_back(a);
    }
    auto start = std::chrono::steady_clock::now();
    if (command == "soundtrack" && positional.size() == 1) {
        // Indexing the map yields an empty string when --cache was not given.
        writeFile(positional[0], mediagen::buildSoundtrack(options["--cache"]));
    } else if (command == "archive" && positional.size() == 1) {
        mediagen::MediaSet set;
        for (const Recipe& recipe : kArchiveRecipes) {
            mediagen::progress("%s", recipe.name);
            recipe.add(set);
        }
        // The soundtrack joins the set after all recipes, so it must be added before packing. It
        // is built by the same call as the soundtrack command.
        set.add("Datas\\zic\\zumaro.mp3", mediagen::buildSoundtrack(options["--cache"]));
        mediagen::progress("packing %zu files", set.files().size());
        writeFile(positional[0], mediagen::packContainer(set));
        // Tested with count, because indexing alone would create the entry and make a missing
        // option look present.
        if (options.count("--dump")) mediagen::dumpFiles(set, options["--dump"]);
    } else if (command == "launcher" && positional.size() == 2) {
        mediagen::MediaSet set;
        mediagen::progress("launcher pictures");
        mediagen::addLauncher(set);
        // Packed once: the container file and the generated source are made from the same bytes.
        Bytes container = mediagen::packContainer(set);
        writeFile(positional[0], container);
        mediagen::writeLauncherSource(positional[1], container);
        if (options.count("--dump")) mediagen::dumpFiles(set, options["--dump"]);
    } else {
        return usage();
    }
    // Reached only by a command that ran to its end; usage errors return earlier and exceptions
    // pass straight to main.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    mediagen::progress("%s done in %.1f s", command.c_str(), seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Failures anywhere in run arrive here as exceptions and become one line on stderr and exit
    // status 1.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen: %s\n", e.what());
        return 1;
    }
}
