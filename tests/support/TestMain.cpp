/*
 * Runs the doctest cases inside a TApplication, whose OnException handler collects messages in
 * reportedExceptions. A listener clears the settings before each pass through a case and, when the
 * case ends, closes its forms and takes the messages that are left. A test that expects an
 * exception must call TakeReportedExceptions itself: one left over makes the process exit with a
 * failure even if all checks passed.
 */
#define DOCTEST_CONFIG_IMPLEMENT
#include "TestSupport.h"

#include "platform/Paths.h"
#include "settings/ActionShortcuts.h"
#include "settings/AppPaths.h"

namespace {

std::vector<std::string> reportedExceptions;
bool strayException = false;

// Gives each test case and subcase fresh settings, and notices exceptions that no test asked about.
struct TIsolation : doctest::IReporter {
    explicit TIsolation(const doctest::ContextOptions&) {}

    void test_case_start(const doctest::TestCaseData&) override
    {
        // Outside portable mode the settings folder is left alone.
        if (IsPortableMode())
            RemoveFolder(FolderOf(GetConfigFilePath()));
        ResetActionShortcutsCache();
    }
    void test_case_reenter(const doctest::TestCaseData& data) override { test_case_start(data); }
    void test_case_end(const doctest::CurrentTestCaseStats&) override
    {
        // Destroying forms and handling leftover messages can still raise exceptions, so both come
        // before the list is taken.
        Application().DestroyOwnedForms();
        Application().ProcessMessages();
        for (const auto& message : TakeReportedExceptions()) {
            std::printf("An exception left a handler: %s\n", message.c_str());
            strayException = true;
        }
    }

    void report_query(const doctest::QueryData&) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats&) override {}
    void test_case_exception(const doctest::TestCaseException&) override {}
    void subcase_start(const doctest::SubcaseSignature&) override {}
    void subcase_end() override {}
    void log_assert(const doctest::AssertData&) override {}
    void log_message(const doctest::MessageData&) override {}
    void test_case_skipped(const doctest::TestCaseData&) override {}
};

REGISTER_LISTENER("isolation", 1, TIsolation);

} // namespace

std::vector<std::string> TakeReportedExceptions()
{
    return std::exchange(reportedExceptions, {});
}

int main(int count, char** arguments)
{
    TApplication application{"Sorvique"};
    application.OnException = [](const std::string& message) { reportedExceptions.push_back(message); };
    const int failed = doctest::Context{count, arguments}.run();
    return failed || strayException;
}
