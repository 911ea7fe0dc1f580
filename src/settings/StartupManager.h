// Start with Windows: the registry's Run value and the stored preference, changed together or not at all.
#pragma once

#include "platform/Errors.h"

#include <optional>
#include <string>

bool ReadAutoStartPreference();
void SetAutoStart(bool enable);
// The Run value is not exactly what SetAutoStart(true) would store, as after the program has moved.
bool StartupEntryOutdated();

// A change failed, and so did undoing it.
class EStartupTransactionError : public EUserError {
public:
    using EUserError::EUserError;
};

struct TRegistryValue {
    uint32_t ValueType = 0;
    std::string Data;

    bool operator==(const TRegistryValue&) const = default;
};

// Nothing: the value is absent.
using TStartupValueSnapshot = std::optional<TRegistryValue>;

// One of the two places that record the choice.
template <class TValue>
class TStartupStore {
public:
    virtual ~TStartupStore() = default;
    virtual TValue Read() = 0;
    virtual void Write(const TValue& value) = 0;
};

using TStartupRegistration = TStartupStore<TStartupValueSnapshot>;
using TStartupPreferenceWriter = TStartupStore<bool>;

std::string BuildStartupCommand(std::string_view programPath);
TStartupValueSnapshot MakeSnapshot(std::string_view command);
void SetAutoStart(bool enable, std::string_view programPath, TStartupRegistration& registration,
                  TStartupPreferenceWriter& preference);
