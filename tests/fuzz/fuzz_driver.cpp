// Runs a fuzz target without libFuzzer: each seed given on the command line ("--file=PATH": the
// bytes of that file), then "--rounds=N" deterministic mutations of them (bytes flipped, inserted,
// removed, seeds spliced). A crash or sanitizer report fails the test. Compiled once, linked into
// every target.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    int rounds = 20000;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.starts_with("--rounds=")) {
            // Text that is not a number gives 0 here, and then only the seeds themselves run.
            rounds = std::atoi(arg.c_str() + 9);
            continue;
        }
        if (!arg.starts_with("--file=")) {
            // Any other argument is itself the seed, its characters taken as the input bytes.
            seeds.push_back(std::move(arg));
            continue;
        }
        std::ifstream in(arg.substr(7), std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "no seed file %s\n", arg.c_str() + 7);
            return 2;
        }
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The empty seed tries the target on no bytes, and keeps the list from being empty when no
    // seed was given, since each round indexes into it.
    seeds.emplace_back();
    // The fixed start value makes the same build repeat the same mutations for the same seeds and
    // rounds, so a failure can be run again.
    std::mt19937 rng(20261222);
    // An n of 0 counts as 1 to avoid dividing by zero; the 0 returned is then no valid index, so
    // edits that need a byte test for an empty string first.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % (n ? n : 1)); };
    for (const std::string& s : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    for (int round = 0; round < rounds; ++round) {
        std::string s = seeds[pick(seeds.size())];
        int edits = 1 + static_cast<int>(pick(8));
        for (int e = 0; e < edits; ++e) {
            switch (pick(5)) {
                case 0:
                    if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
                    break;
                case 1:
                    // The size plus one lets the new byte also go after the last one.
                    s.insert(s.begin() + static_cast<std::ptrdiff_t>(pick(s.size() + 1)),
                             static_cast<char>(rng()));
                    break;
                case 2:
                    // Removes 1 to 4 bytes; erase stops at the end of the string.
                    if (!s.empty()) s.erase(pick(s.size()), 1 + pick(4));
                    break;
                case 3: s += seeds[pick(seeds.size())]; break;
                default:
                    if (!s.empty()) s[pick(s.size())] = "\"\\=.:*?/ \n"[pick(10)];
                    break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    std::puts("fuzz corpus run: no failure");
    return 0;
}
