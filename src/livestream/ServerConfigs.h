// The files that the media server (SRS 8.0 or later) and the web server (lighttpd) read from the session folder.
#pragma once

#include "livestream/LiveAddresses.h"

struct TServerSettings {
    std::string Root;
    std::string SessionDir;
    std::string PathToken;
    std::string ApiToken;
    std::string HookSecret;
    TLivePorts Ports;
    int BridgePort = 0;
};

// Writes the viewer page with its script, "lighttpd.conf" and "srs.conf". An error names the file.
void WriteConfigs(const TServerSettings& settings);
