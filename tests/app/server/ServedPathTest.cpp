/*
 * Checks how a URL path becomes a file path under a root, with no server running. Accepted paths
 * must give the exact file, and refused ones must give nullopt.
 */
#include <gtest/gtest.h>

#include "app/server/ServedPath.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace Loopback {
namespace {

// The folder stays empty, so mapping a path does not depend on the file being there. A path ending
// in a slash gets index.json added.
TEST(ServedPath, MapsPlainPathsUnderTheRoot) {
    TestSupport::TempFolder folder;
    const auto root = std::filesystem::canonical(folder.path());
    const struct {
        std::string url;
        std::filesystem::path file;
    } cases[] = {
        {"/commarrowbyhiddenpairs/config_def1.0.0.json",
         "commarrowbyhiddenpairs/config_def1.0.0.json"},
        {"/apps/tracking/", "apps/tracking/index.json"},
        {"/", "index.json"},
        {"/not/there/yet.json", "not/there/yet.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveServedPath(root, c.url), root / c.file) << c.url;
}

TEST(ServedPath, RefusesPathsThatCouldLeaveTheRoot) {
    TestSupport::TempFolder folder;
    const auto root = std::filesystem::canonical(folder.path());
    TestSupport::TempFolder outside;
    outside.Write("secret.json", "{}");
    std::filesystem::create_directory_symlink(outside.path(), root / "out");
    // The explicit length of 13 keeps the embedded zero byte and what follows it, which a plain C
    // string would lose.
    const std::string refused[] = {
        "/../secret.json",  "/apps/../../secret.json",
        "/apps/..",         "/./index.json",
        "//etc/passwd",     "/apps//index.json",
        "relative.json",    "",
        "/..\\secret.json", std::string("/a.json\0/../x", 13),
        "/out/secret.json",
    };
    for (const auto& url : refused) EXPECT_EQ(ResolveServedPath(root, url), std::nullopt) << url;
}

}  // namespace
}  // namespace Loopback
