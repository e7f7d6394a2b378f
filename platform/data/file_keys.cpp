// The derivation, the keys kept in memory, and the raw-key texts.
#include "file_keys.h"
#include <QHash>
#include <QMutex>
#include <openssl/evp.h>
#include <sodium.h>

namespace db::keys {

namespace {

constexpr int KeyBytes = 32;
constexpr int Rounds = 64000;   // the engine's default for these files: changing it locks them

// Keys are found by salt and a keyed hash of the password, so a wrong password tried
// on a file leaves the right one's key in place. A few dozen files and passwords at
// most are ever tried in one run; past that the store starts again.
constexpr int MaxKeys = 64;

struct Store {
    QMutex lock;
    QHash<QByteArray, QByteArray> keys;   // salt + verifier -> key
    QHash<QByteArray, int> pageSizes;     // salt -> page size
    int derivations = 0;
};

// Never destroyed: connections held by static objects close during the program's exit.
Store& store()
{
    static Store* s = [] {
        if (sodium_init() < 0) std::abort();
        return new Store;
    }();
    return *s;
}

QByteArray verifierOf(const QByteArray& salt, const QString& password)
{
    QByteArray pw = password.toUtf8();
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(pw.constData()), size_t(pw.size()),
                       reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()));
    wipe(pw);
    return out;
}

QByteArray derive(const QByteArray& salt, const QString& password)
{
    QByteArray pw = password.toUtf8();
    QByteArray key(KeyBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC_SHA1(pw.constData(), int(pw.size()),
                                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                          Rounds, KeyBytes, reinterpret_cast<unsigned char*>(key.data()));
    wipe(pw);
    if (ok != 1) std::abort();   // only on allocation failure inside the library
    return key;
}

QByteArray rawText(const QByteArray& key, const QByteArray& salt)
{
    QByteArray hex = key.toHex();
    if (!salt.isEmpty()) {
        QByteArray s = salt.toHex();
        hex += s;
        wipe(s);
    }
    QByteArray text = "x'" + hex + "'";
    wipe(hex);
    return text;
}

// The key for salt and password, derived when not yet known.
QByteArray keyFor(const QByteArray& salt, const QString& password)
{
    Store& s = store();
    const QByteArray id = salt + verifierOf(salt, password);
    {
        QMutexLocker guard(&s.lock);
        auto it = s.keys.constFind(id);
        if (it != s.keys.cend()) return *it;
    }
    // Derived outside the lock: two threads may both derive once, never wrongly.
    const QByteArray key = derive(salt, password);
    QMutexLocker guard(&s.lock);
    ++s.derivations;
    if (s.keys.size() >= MaxKeys) {
        for (QByteArray& k : s.keys) wipe(k);
        s.keys.clear();
    }
    s.keys.insert(id, key);
    return key;
}

}  // namespace

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty() && !bytes.isDetached()) {
        bytes.clear();   // another copy still holds the bytes; that copy wipes them
        return;
    }
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

QByteArray rawKeyFor(const QByteArray& salt, const QString& password)
{
    QByteArray key = keyFor(salt, password);
    QByteArray text = rawText(key, {});
    key.clear();
    return text;
}

QByteArray newFileKey(const QString& password)
{
    store();
    QByteArray salt(SaltBytes, '\0');
    randombytes_buf(salt.data(), size_t(salt.size()));
    QByteArray key = keyFor(salt, password);
    QByteArray text = rawText(key, salt);
    key.clear();
    return text;
}

int knownPageSize(const QByteArray& salt)
{
    Store& s = store();
    QMutexLocker guard(&s.lock);
    return s.pageSizes.value(salt, 0);
}

void rememberPageSize(const QByteArray& salt, int pageSize)
{
    Store& s = store();
    QMutexLocker guard(&s.lock);
    s.pageSizes.insert(salt, pageSize);
}

int derivationCount()
{
    Store& s = store();
    QMutexLocker guard(&s.lock);
    return s.derivations;
}

}  // namespace db::keys
