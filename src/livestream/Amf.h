// AMF0, the encoding of RTMP commands. Its values are held as JSON values.
#pragma once

#include "platform/Json.h"

// The elements of the array, one after another: numbers, Booleans, strings, objects and nulls.
std::string EncodeAmfValues(const TJson& values);
// An array of all the values of a command. Throws for anything malformed or beyond the limits.
TJson DecodeAmfValues(std::string_view payload);
