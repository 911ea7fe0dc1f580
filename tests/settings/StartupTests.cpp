#include "TestSupport.h"

#include "settings/StartupManager.h"

namespace {

// Its writes take effect; those whose number is listed then fail all the same.
template <class TValue>
struct TFailingStore : TStartupStore<TValue> {
    TValue Read() override { return Value; }
    void Write(const TValue& value) override
    {
        Value = value;
        if (std::ranges::count(FailingWrites, ++Writes))
            throw EUserError(Format("write {}", Writes));
    }

    TValue Value{};
    std::vector<int> FailingWrites;
    int Writes = 0;
};

constexpr auto RunKey = LR"(Software\Microsoft\Windows\CurrentVersion\Run)";

} // namespace

TEST_CASE("the Run value and the preference change together")
{
    SetAutoStart(true);
    CHECK(ReadAutoStartPreference());
    CHECK_FALSE(StartupEntryOutdated());

    wchar_t command[MAX_PATH];
    DWORD size = sizeof command;
    REQUIRE(RegGetValueW(HKEY_CURRENT_USER, RunKey, L"Quenlith", RRF_RT_REG_SZ, nullptr, command, &size) == 0);
    RegSetKeyValueW(HKEY_CURRENT_USER, RunKey, L"Quenlith", REG_EXPAND_SZ, command, size);
    CHECK(StartupEntryOutdated());

    SetAutoStart(false);
    SetAutoStart(false);
    CHECK_FALSE(ReadAutoStartPreference());
    CHECK(RegGetValueW(HKEY_CURRENT_USER, RunKey, L"Quenlith", RRF_RT_ANY, nullptr, nullptr, nullptr) ==
          ERROR_FILE_NOT_FOUND);
}

TEST_CASE("a failed change is undone, and a failed undo is reported with it")
{
    TFailingStore<TStartupValueSnapshot> registry;
    TFailingStore<bool> preference;
    const auto before = registry.Value = MakeSnapshot("elsewhere.exe");
    const auto enable = [&](std::string_view path) { SetAutoStart(true, path, registry, preference); };
    SUBCASE("a bad path")
    {
        CHECK_THROWS_WITH(enable("C:\\a\"b.exe"), "启动程序路径无效");
        CHECK_THROWS_WITH(enable(std::string(250, 'a')), "程序路径过长，无法设置开机启动");
        CHECK(registry.Writes == 0);
    }
    SUBCASE("the second write fails")
    {
        preference.FailingWrites = {1};
        CHECK_THROWS_WITH(enable("C:\\a.exe"), "write 1");
    }
    SUBCASE("and both undos too")
    {
        preference.FailingWrites = {1, 2};
        registry.FailingWrites = {2};
        CHECK_THROWS_WITH_AS(enable("C:\\a.exe"), "write 1；注册表恢复失败：write 2；配置恢复失败：write 2",
                             EStartupTransactionError);
    }
    CHECK(registry.Value == before);
    CHECK_FALSE(preference.Value);
}
