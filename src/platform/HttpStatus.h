// The HTTP statuses that the share and the live bridge use. A peer may send any other number.
#pragma once

namespace HttpStatus {
enum TCode : int {
    Ok = 200,
    Created = 201,
    NoContent = 204,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    RequestTimeout = 408,
    Conflict = 409,
    ContentTooLarge = 413,
    UnsupportedMediaType = 415,
    TooManyRequests = 429,
    InternalServerError = 500,
    BadGateway = 502,
    ServiceUnavailable = 503,
};
} // namespace HttpStatus

using THttpStatus = HttpStatus::TCode;
