/*
 * Plays a user editing the share page: the address box, port spinner and folder box feed the page,
 * and SaveSettings alone moves their values into the TNativeShare and its stored configuration.
 */
#include "TestSupport.h"

#include "fileshare/SharePage.h"

TEST_CASE("on the page the latest address edit counts, and a refused one keeps the settings from being saved")
{
    PutConfig(R"({"share": {"address": "192.0.2.7", "port": 8080}})"); // An address that the computer has lost.
    TNativeShare share;
    TForm form;
    auto& page = form.Add<TSharePage>(Box({}, TNativePage::DesignSize), share);
    auto& url = ControlNamed<TEdit>(page, "ShareAccessURL");
    const auto& error = ControlNamed<TLabel>(page, "ShareAddressError");
    const auto& hint = ControlNamed<TLabel>(page, "ShareQRHint");
    ControlNamed<TEdit>(page, "ShareFolder").SetText(" C:\\shared ");

    url.Send(WM_CHAR, 'x');
    CHECK_THROWS_WITH(page.SaveSettings(), "共享地址仅支持 http://");
    CHECK(error.Visible());
    CHECK(hint.Text() == "二维码为已应用地址");
    // The refused save has not stored the valid folder either.
    CHECK(share.Config().Root.empty());

    // Stepping the port from 8080 to 8081 rewrites the address, which discards the bad edit and
    // its error.
    PressKey(ControlNamed<TSpinEdit>(page, "SharePort"), VK_UP);
    CHECK(url.Text() == "http://192.0.2.7:8081/");
    CHECK_FALSE(error.Visible());
    CHECK(share.Config().Port == 8080);

    page.SaveSettings();
    CHECK(hint.Text() == "手机扫码访问");
    const TNativeShare reloaded;
    CHECK(reloaded.CurrentUrl() == "http://192.0.2.7:8081/");
    CHECK(reloaded.Config().Root == "C:\\shared");
}
