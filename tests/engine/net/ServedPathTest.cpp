/*
 * Checks how the path of a request is turned into a file under a root folder, and which paths give
 * no file at all.
 */
#include "engine/net/ServedPath.h"

#include <gtest/gtest.h>

#include "support/HttpTestUtil.h"

namespace Engine {
namespace {

TEST(ServedPath, MapsPlainPathsUnderTheRoot) {
    TestSupport::TempFolder root;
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
    // The root is empty, so a path is mapped whether or not its file exists.
    for (const auto& c : cases)
        EXPECT_EQ(ResolveServedPath(root.path(), c.url), root.path() / c.file) << c.url;
}

TEST(ServedPath, RefusesPathsThatCouldLeaveTheRoot) {
    TestSupport::TempFolder root;
    TestSupport::TempFolder outside;
    // The file exists, so the last path is refused for its link and not for a missing file.
    outside.Write("secret.json", "{}");
    std::filesystem::create_directory_symlink(outside.path(), root.path() / "out");
    // "/apps/.." would stay inside the root and is refused all the same. The explicit length 13
    // keeps the null byte and what follows it in the string.
    const std::string refused[] = {
        "/../secret.json",
        "/apps/../../secret.json",
        "/apps/..",
        "/./index.json",
        "//etc/passwd",
        "/apps//index.json",
        "relative.json",
        "",
        "/..\\secret.json",
        std::string("/a.json\0/../x", 13),
        "/out/secret.json",
    };
    for (const auto& url : refused) EXPECT_EQ(ResolveServedPath(root.path(), url), std::nullopt) << url;
}

}  // namespace
}  // namespace Engine
