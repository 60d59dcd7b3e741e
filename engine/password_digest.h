// The stored form of a password: a salted, slow, one-way digest that fills the password's own field.
#pragma once

#include "base/bytes.h"

namespace zentor {

// The built-in handler of HOOK_PASSWORD_ENCODE. `field` holds zero-padded UTF-16 text, whose case is
// ignored, and is replaced by its digest. The same call serves for storing and for comparing.
void EncodePasswordDefault(MutableByteSpan field);

// PBKDF2 with HMAC-SHA-256 (RFC 8018). `out` may be the password's own buffer.
void DeriveKey(ByteSpan password, ByteSpan salt, uint32_t iterations, MutableByteSpan out);

}  // namespace zentor
