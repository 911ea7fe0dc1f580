#include "settings/StartupManager.h"

#include "platform/Format.h"
#include "platform/Handles.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/JsonSettings.h"

namespace {

constexpr auto RunKeyPath = LR"(Software\Microsoft\Windows\CurrentVersion\Run)";
constexpr auto RunValueName = L"Quenlith";

// False when the key or value does not exist.
bool CheckPresent(LSTATUS status)
{
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && status != ERROR_PATH_NOT_FOUND)
        throw ESystemError(status);
    return status == ERROR_SUCCESS;
}

void CheckStatus(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        throw ESystemError(status);
}

class TRunValue : public TStartupRegistration {
public:
    TStartupValueSnapshot Read() override
    {
        constexpr int Attempts = 4;
        constexpr DWORD LargestValue = 1 << 20;
        TUniqueKey key;
        if (!CheckPresent(RegOpenKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, KEY_QUERY_VALUE, key.put())))
            return std::nullopt;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            DWORD type = 0, size = 0;
            if (!CheckPresent(RegQueryValueExW(key.get(), RunValueName, nullptr, nullptr, nullptr, &size)))
                return std::nullopt;
            if (size > LargestValue)
                throw EUserError("自启动注册数据过大，未作任何修改");
            std::string data(size, '\0');
            const LSTATUS status =
                RegQueryValueExW(key.get(), RunValueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
            if (status == ERROR_MORE_DATA || size > data.size())
                continue; // It grew in between.
            if (!CheckPresent(status))
                return std::nullopt;
            return TRegistryValue{type, data.substr(0, size)};
        }
        throw EUserError("自启动注册数据正在变化，请稍后重试");
    }

    void Write(const TStartupValueSnapshot& value) override
    {
        TUniqueKey key;
        if (value) {
            CheckStatus(RegCreateKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_SET_VALUE, nullptr, key.put(), nullptr));
            CheckStatus(RegSetValueExW(key.get(), RunValueName, 0, value->ValueType,
                                       reinterpret_cast<const BYTE*>(value->Data.data()), value->Data.size()));
        } else if (CheckPresent(RegOpenKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, KEY_SET_VALUE, key.put()))) {
            CheckPresent(RegDeleteValueW(key.get(), RunValueName));
        }
    }
};

class TJSONStartupPreferenceWriter : public TStartupPreferenceWriter {
public:
    bool Read() override { return TJsonSettings{Section}.ReadBool(Group, Key, false); }

    void Write(const bool& enabled) override
    {
        TJsonSettings settings{Section};
        settings.Write(Group, Key, enabled);
        settings.UpdateFile();
    }

private:
    static constexpr auto Section = "application", Group = "General", Key = "AutoStart";
};

// Gives "；<prefix><reason>" when the old value could not be put back.
template <class TValue>
std::string Undo(TStartupStore<TValue>& store, const TValue& previous, std::string_view prefix)
{
    try {
        if (store.Read() != previous)
            store.Write(previous);
        return {};
    } catch (const std::exception& error) {
        return Format("；{}{}", prefix, error.what());
    }
}

} // namespace

bool ReadAutoStartPreference()
{
    return TJSONStartupPreferenceWriter{}.Read();
}

void SetAutoStart(bool enable)
{
    TRunValue registration;
    TJSONStartupPreferenceWriter preference;
    SetAutoStart(enable, ProgramPath(), registration, preference);
}

bool StartupEntryOutdated()
{
    return TRunValue{}.Read() != MakeSnapshot(BuildStartupCommand(ProgramPath()));
}

std::string BuildStartupCommand(std::string_view programPath)
{
    using namespace std::string_view_literals;
    if (programPath.empty() || programPath.find_first_of("\"\0\r\n"sv) != programPath.npos)
        throw EUserError("启动程序路径无效");
    auto command = Format("\"{}\" -startup", programPath);
    if (Widen(command).size() > MAX_PATH) // Windows ignores a longer Run value.
        throw EUserError("程序路径过长，无法设置开机启动");
    return command;
}

TStartupValueSnapshot MakeSnapshot(std::string_view command)
{
    const auto wide = Widen(command);
    return TRegistryValue{REG_SZ, {reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t)}};
}

void SetAutoStart(bool enable, std::string_view programPath, TStartupRegistration& registration,
                  TStartupPreferenceWriter& preference)
{
    const auto desired = enable ? MakeSnapshot(BuildStartupCommand(programPath)) : std::nullopt;
    const auto previousValue = registration.Read();
    const bool previousPreference = preference.Read();
    // Marked before each write, so that one that fails halfway is undone too.
    bool registryTouched = false, preferenceTouched = false;
    try {
        if ((registryTouched = previousValue != desired))
            registration.Write(desired);
        if ((preferenceTouched = previousPreference != enable))
            preference.Write(enable);
    } catch (const std::exception& error) {
        std::string recovery;
        if (registryTouched)
            recovery += Undo(registration, previousValue, "注册表恢复失败：");
        if (preferenceTouched)
            recovery += Undo(preference, previousPreference, "配置恢复失败：");
        if (recovery.empty())
            throw;
        throw EStartupTransactionError(error.what() + recovery);
    }
}
