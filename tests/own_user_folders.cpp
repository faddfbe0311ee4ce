// Every test process has XDG folders of its own, made afresh and removed at its end: what the
// program keeps for its user (settings, the font cache, recovered labels) never goes to, nor
// comes from, the folders of whoever runs the tests. A fixture may name others. HOME stays:
// the print server's PDF writer files its output by it, where the printing tests look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class OwnUserFolders : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-user-XXXXXX";
        if (!mkdtemp(pattern)) return;
        root_ = pattern;
        for (auto [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                        {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},
                                        {"XDG_DATA_HOME", "data"}}) {
            std::string path = root_ + "/" + folder;
            std::filesystem::create_directory(path);
            setenv(variable, path.c_str(), 1);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }

private:
    std::string root_;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new OwnUserFolders);

}  // namespace
