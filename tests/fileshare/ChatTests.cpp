/*
 * Checks the limits and the JSON interface of the chat. Post builds a request body, PostJson
 * stores it or refuses it, and List parses what ListJson answers. Each test has a TNativeChat of
 * its own, so its message ids begin at 1.
 */
#include "TestSupport.h"

#include "fileshare/NativeChat.h"

using namespace std::literals;

namespace {

std::string Post(const std::string& name, const std::string& text)
{
    return DumpJson({{"name", name}, {"text", text}});
}

std::string Repeated(std::string_view text, int times)
{
    std::string result;
    while (times-- > 0)
        result += text;
    return result;
}

TJson List(const TNativeChat& chat, int64_t since = 0, bool enabled = true)
{
    return *ParseJson(chat.ListJson(since, false, enabled));
}

} // namespace

TEST_CASE("the chat keeps its last 200 messages until it is reset")
{
    TNativeChat chat;
    // The 201st post pushes out id 1, so the list begins with id 2, and asking for what follows
    // 199 gives ids 200 and 201.
    for (int i = 0; i < 201; ++i)
        REQUIRE(chat.PostJson(Post("a", "b")));
    const auto all = List(chat);
    CHECK(all["messages"].size() == 200);
    CHECK(all["messages"][0]["id"] == 2);
    CHECK(List(chat, 199)["messages"].size() == 2);
    for (const auto& none : {List(chat, 201), List(chat, 0, false)}) {
        CHECK(none["messages"] == TJson::array());
        CHECK(none["lastId"] == 201);
        CHECK(none["session"] == all["session"]);
    }

    // The ids start over, so the new session is what tells a reader that its last id no longer
    // counts.
    chat.Reset();
    CHECK(List(chat)["messages"].empty());
    CHECK(List(chat)["lastId"] == 0);
    CHECK(List(chat)["session"] != all["session"]);
}

TEST_CASE("a post must be one flat object of a valid name and text")
{
    TNativeChat chat;
    // A tab is refused in a name but accepted in the text further down. The s suffix keeps the NUL
    // and what follows it, which would otherwise be lost and leave a valid body.
    const std::string refused[] = {
        "",
        Post(Repeated("名", 25), "x"),
        Post("a\tb", "x"),
        Post("a", Repeated("😀", 1001)),
        Post("a", " \u3000\u200B\uFEFF\n"),
        Post("a", "x\x7F"),
        Post("a", "x\x1B"),
        R"({"name":"a","text":"x\u0000"})",
        R"({"name":"a","text":"\udc00"})",
        R"({"name":"a","text":"\ud83dx"})",
        R"({"name":1,"text":"x"})",
        R"({"name":"a"})",
        R"({"name":"a","other":"x"})",
        R"({"name":"a","text":"x","more":"y"})",
        R"({"name":"a","name":"b","text":"x"})",
        R"({"name":"a","text":{"text":"x"}})",
        R"({"name":"a","text":["x"]})",
        R"({"name":"a","text":"x",})",
        "{\"name\":\"a\",\"text\":\"\xC0\xAF\"}",
        "\uFEFF" + Post("a", "x"),
        Post("a", "x") + "\0junk"s,
        Post("a", "x") + "{}",
    };
    for (const auto& body : refused) {
        CAPTURE(body);
        CHECK_FALSE(chat.PostJson(body));
    }
    CHECK(List(chat)["lastId"] == 0);

    // The limits count characters, not bytes: each of these emoji takes four bytes in UTF-8.
    CHECK(chat.PostJson(Post(Repeated("😀", 24), Repeated("😀", 1000))));
    const auto answer = chat.PostJson(R"( { "text" : "\ud83d\ude00\t\"{[:\\\r\n", "name" : "\u540d" } )");
    REQUIRE(answer);
    const auto message = ParseJson(*answer)->at("message");
    CHECK(message["name"] == "名");
    CHECK(message["text"] == "😀\t\"{[:\\\r\n");
}
