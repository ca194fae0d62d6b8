// Runs the real `binfall` binary as a child process: arguments, optional standard input, and what it printed
// on standard output and standard error with its exit code. Output goes through temporary files, so a child
// that prints a lot never blocks on a full pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ChildResult {
    int exitCode = -1;  // 128 + the signal when the child crashed
    std::string out, err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `workDir` holds the captured output files; the child's environment is the test's.
inline ChildResult RunChild(const std::string& binary, const std::vector<std::string>& args, const std::string& input,
                            const std::string& workDir) {
    const std::string inFile = workDir + "/child.in", outFile = workDir + "/child.out",
                      errFile = workDir + "/child.err";
    std::ofstream(inFile, std::ios::binary) << input;
    std::string cmd = ShellQuote(binary);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " <" + ShellQuote(inFile) + " >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile);
    const int status = std::system(cmd.c_str());
    ChildResult r;
    if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace testsupport
