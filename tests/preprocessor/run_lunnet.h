// Test helpers: a scratch directory, files in it, and runs of lunnet (or a
// peer) with captured output and exit status.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lunnet_test {

struct run_result {
  int status;
  std::string out;
  std::string err;
};

inline std::string bin_dir() {
  const char *b = getenv("ORV_BIN");
  return b != nullptr ? b : "build/bin";
}

inline std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh directory for one test; removed when the test ends.
class scratch {
 public:
  scratch() {
    char tmpl[] = "/tmp/lunnet_test_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~scratch() {
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (system(cmd.c_str()) != 0) {
    }
  }
  const std::string &dir() const { return dir_; }

  void write(const std::string &name, const std::string &text) const {
    std::string path = dir_ + "/" + name;
    for (size_t p = path.find('/', dir_.size() + 1); p != std::string::npos;
         p = path.find('/', p + 1))
      mkdir(path.substr(0, p).c_str(), 0755);
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string read(const std::string &name) const { return slurp(dir_ + "/" + name); }

  // Runs a shell command line in the scratch directory.
  run_result shell(const std::string &command) const {
    std::string out = dir_ + "/.stdout", err = dir_ + "/.stderr";
    std::string cmd = "cd '" + dir_ + "' && " + command + " >'" + out + "' 2>'" + err + "'";
    int raw = system(cmd.c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  // Runs lunnet with ARGS (already quoted where needed).
  run_result lunnet(const std::string &args) const {
    return shell("'" + bin_dir() + "/lunnet' " + args);
  }

 private:
  std::string dir_;
};

inline bool have_program(const std::string &name) {
  std::string cmd = "command -v " + name + " >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

}  // namespace lunnet_test
