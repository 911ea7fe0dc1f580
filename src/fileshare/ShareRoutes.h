// Reading a request and choosing its route, and the routes that only read: folders, files and QR codes.
#pragma once

class TNativeShare;
class TShareClient;

// Runs on the connection's thread. An error status leaves it as ERequestRefused.
void HandleShareRequest(TNativeShare& share, TShareClient& client);
