// The layers the build itself holds: a library links only libraries of its own folder and of the
// folders the root CMakeLists.txt lists before it, and no libraries link each other round in a
// loop. Read from the target graph CMake writes at configure time (cmake/GmLayers.cmake).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Target {
    std::string folder;
    std::vector<std::string> links;
};

struct TargetGraph {
    std::vector<std::string> layers;  // lowest first
    std::map<std::string, Target> targets;
};

// "layers A B ..." and "target NAME FOLDER LINKED..." lines.
TargetGraph readGraph(std::istream& in) {
    TargetGraph graph;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, word;
        words >> kind;
        if (kind == "layers") {
            while (words >> word) graph.layers.push_back(word);
        } else if (kind == "target") {
            std::string name;
            Target t;
            words >> name >> t.folder;
            while (words >> word) t.links.push_back(word);
            graph.targets[name] = t;
        }
    }
    return graph;
}

// "NAME (FOLDER/) links LIB (FOLDER/), a later layer" for every link that runs up the list.
std::vector<std::string> upwardLinks(const TargetGraph& graph) {
    auto rank = [&](const std::string& folder) {
        auto at = std::find(graph.layers.begin(), graph.layers.end(), folder);
        return at == graph.layers.end() ? -1 : static_cast<int>(at - graph.layers.begin());
    };
    std::vector<std::string> found;
    for (const auto& [name, t] : graph.targets) {
        const int own = rank(t.folder);
        for (const std::string& lib : t.links) {
            auto linked = graph.targets.find(lib);
            if (own < 0 || linked == graph.targets.end()) continue;
            if (rank(linked->second.folder) > own)
                found.push_back(name + " (" + t.folder + "/) links " + lib + " (" +
                                linked->second.folder + "/), a later layer");
        }
    }
    return found;
}

// Each loop of links once, as "A -> B -> A" from its first target by name.
std::vector<std::string> linkLoops(const TargetGraph& graph) {
    std::vector<std::string> loops;
    std::set<std::string> done;
    std::vector<std::string> path;
    std::set<std::string> onPath;
    auto visit = [&](auto&& self, const std::string& name) -> void {
        if (done.count(name)) return;
        path.push_back(name);
        onPath.insert(name);
        auto t = graph.targets.find(name);
        if (t != graph.targets.end())
            for (const std::string& lib : t->second.links) {
                if (onPath.count(lib)) {
                    std::string loop;
                    auto from = std::find(path.begin(), path.end(), lib);
                    for (auto it = from; it != path.end(); ++it) loop += *it + " -> ";
                    loops.push_back(loop + lib);
                } else {
                    self(self, lib);
                }
            }
        onPath.erase(name);
        path.pop_back();
        done.insert(name);
    };
    for (const auto& [name, t] : graph.targets) visit(visit, name);
    return loops;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST(LibraryLayers, TheCheckFindsUpwardLinksAndLoops) {
    std::istringstream text(
        "layers low mid high\n"
        "target a low\n"
        "target b mid a b2 shared\n"
        "target b2 mid a\n"
        "target c high b a\n"
        "target shared . \n"
        "target up low c\n"
        "target x mid y\n"
        "target y mid x\n");
    const TargetGraph graph = readGraph(text);
    ASSERT_EQ(graph.layers, (std::vector<std::string>{"low", "mid", "high"}));
    EXPECT_EQ(upwardLinks(graph),
              (std::vector<std::string>{"up (low/) links c (high/), a later layer"}));
    EXPECT_EQ(linkLoops(graph), (std::vector<std::string>{"x -> y -> x"}));
}

TEST(LibraryLayers, NoLibraryLinksALaterLayerOrRoundInALoop) {
    std::ifstream in(GM_BINARY_DIR "/layers.txt");
    ASSERT_TRUE(in) << GM_BINARY_DIR "/layers.txt is written when the build is configured";
    const TargetGraph graph = readGraph(in);
    ASSERT_FALSE(graph.layers.empty());
    ASSERT_TRUE(graph.targets.count("gm_station"));
    const std::vector<std::string> up = upwardLinks(graph);
    EXPECT_TRUE(up.empty()) << "links that run up the folder list of CMakeLists.txt:" << listed(up);
    const std::vector<std::string> loops = linkLoops(graph);
    EXPECT_TRUE(loops.empty()) << "libraries that link each other:" << listed(loops);
}

}  // namespace
