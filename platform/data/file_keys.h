// The keys of the encrypted database files. The engine turns a password into a file's
// key by PBKDF2-HMAC-SHA1 over the file's 16-byte salt (its first bytes), 64,000 rounds:
// about 60 ms each time. Every connection to a file would pay that again, so the key is
// derived here once per file and password and handed to the engine in its raw-key form
// ("x'<key hex>'"), which skips the engine's own derivation and yields the same key.
// Keys live only in this process's memory, are never written anywhere, and are wiped
// from the buffers that carry them to the engine.
#pragma once
#include <QByteArray>
#include <QString>

namespace db::keys {

constexpr int SaltBytes = 16;

// The raw-key text for an existing file with this salt: derived on first need, then
// taken from memory as long as the password is the same.
QByteArray rawKeyFor(const QByteArray& salt, const QString& password);

// A fresh random salt and the raw-key text "x'<key hex><salt hex>'" that makes a new
// file carry that salt; the key is kept, so the new file opens without a derivation.
QByteArray newFileKey(const QString& password);

// The page size a file with this salt opened with (0 before the first opening).
int knownPageSize(const QByteArray& salt);
void rememberPageSize(const QByteArray& salt, int pageSize);

// How many derivations this process has run: tests check that connections share them.
int derivationCount();

// Overwrites the bytes before the buffer is freed.
void wipe(QByteArray& bytes);

}  // namespace db::keys
