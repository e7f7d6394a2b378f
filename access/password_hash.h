// How the program keeps passwords: a salted Argon2id hash in the self-describing
// string form of libsodium ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), so that the
// cost and the salt travel with every stored value. Older rows may still hold a
// password in clear; they keep working until their next successful login rehashes them.
#pragma once
#include "core/variant.h"
#include <QString>

namespace useraccess {

// The cost of new hashes. Verification reads the cost from the stored string, so
// hashes made at either cost verify alike; tests use the minimum to stay fast.
enum class HashCost { Interactive, Minimum };
void setHashCost(HashCost cost);

// A new hash of the password (a fresh random salt each call). Raises core::Error
// when the hash cannot be made (out of memory).
QString HashPassword(const QString& password);

// True for a stored value that is a hash rather than a legacy clear password: longer
// than 20 characters (no clear password ever fitted more) and of the Argon2id form.
bool IsPasswordHash(const QString& stored);

// Whether the typed password opens the stored value: a hash is verified in constant
// time, a legacy clear value is compared exactly, Null or Empty never matches.
bool PasswordMatches(const core::Variant& stored, const QString& typed);

// True when the stored value should be replaced by a fresh hash after it matched:
// a legacy clear password.
bool NeedsRehash(const core::Variant& stored);

}  // namespace useraccess
