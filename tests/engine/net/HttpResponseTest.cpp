/*
 * Checks the reply type without any network: how a header is looked up by name, and that a reply
 * counts as ok only when no error is set.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpResponse.h"

namespace Engine {
namespace {

TEST(HttpResponse, HeaderLookupIgnoresLetterCaseAndTakesTheFirst) {
    HttpResponse response;
    response.headers = {{"Content-Type", "application/json"},
                        {"Date", "Sun, 06 Nov 1994 08:49:37 GMT"},
                        {"date", "later duplicate"}};
    EXPECT_EQ(response.Header("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(response.Header("CONTENT-TYPE"), "application/json");
    // The whole name has to match; the start of "Date" is not enough.
    EXPECT_EQ(response.Header("Dat"), std::nullopt);
    EXPECT_EQ(response.Header("Location"), std::nullopt);
}

TEST(HttpResponse, OnlyNoErrorIsOk) {
    for (const HttpError error :
         {HttpError::Connection, HttpError::HttpStatus, HttpError::Timeout, HttpError::Cancelled}) {
        HttpResponse response;
        response.error = error;
        EXPECT_FALSE(response.ok()) << static_cast<int>(error);
    }
    // A response with default values is ok, so code that reports a failure has to set the error.
    EXPECT_TRUE(HttpResponse{}.ok());
}

}  // namespace
}  // namespace Engine
