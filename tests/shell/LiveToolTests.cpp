#include "TestSupport.h"

#include "shell/LiveTool.h"

TEST_CASE("the viewer address is the first web address, and stays while it is listed")
{
    const auto urls = TJson::parse(R"([7, "rtmp://a/", " HTTP://b/ ", "https://c/"])");
    CHECK(ChooseLiveUrl(urls, "") == "HTTP://b/");
    CHECK(ChooseLiveUrl(urls, "http://gone/") == "HTTP://b/");
    CHECK(ChooseLiveUrl(urls, "https://c/") == "https://c/");
    CHECK(ChooseLiveUrl(TJson::array({"rtmp://a/"}), "") == "");
    CHECK(ChooseLiveUrl("http://not-a-list/", "https://c/") == "https://c/");
}
