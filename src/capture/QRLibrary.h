// The run-time binding of Pextral.dll, the QR reader. Failures throw their message for the user.
#pragma once

#include <quirc.h>

#include <string>

struct TQRLibrary {
    decltype(quirc_new)* New;
    decltype(quirc_destroy)* Destroy;
    decltype(quirc_resize)* Resize;
    decltype(quirc_begin)* Begin;
    decltype(quirc_end)* End;
    decltype(quirc_count)* Count;
    decltype(quirc_extract)* Extract;
    decltype(quirc_decode)* Decode;
    decltype(quirc_flip)* Flip;
};

// Looks in the folder and in its "runtime\qr". A library that is accepted stays loaded until the process ends.
TQRLibrary BindQRLibrary(const std::string& folder);

// The library beside the program, bound on first use; after a failure the next call tries again. Any thread may ask.
const TQRLibrary& LoadQRLibrary();
