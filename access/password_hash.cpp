// Argon2id hashing through libsodium. The typed text is handed over as UTF-8 and the
// buffer is wiped right after, so no copy of a password outlives the call.
#include "access/password_hash.h"
#include "core/error.h"
#include "core/two_languages.h"
#include <QByteArray>
#include <sodium.h>

namespace useraccess {

namespace {

HashCost g_cost = HashCost::Interactive;

void ensureSodium()
{
    // sodium_init is idempotent; a negative result means the library cannot work at all.
    if (sodium_init() < 0)
        throw core::Error(core::err::EngineRefused,
                          core::inBothLanguages(QStringLiteral("The password library could not start"),
                                                QStringLiteral("تعذر تشغيل مكتبة كلمات السر")));
}

struct WipedUtf8 {
    explicit WipedUtf8(const QString& s) : bytes(s.toUtf8()) {}
    ~WipedUtf8() { if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

}  // namespace

void setHashCost(HashCost cost) { g_cost = cost; }

QString HashPassword(const QString& password)
{
    ensureSodium();
    const unsigned long long ops = g_cost == HashCost::Interactive
        ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    const size_t mem = g_cost == HashCost::Interactive
        ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    WipedUtf8 clear(password);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, clear.bytes.constData(), size_t(clear.bytes.size()), ops, mem) != 0)
        throw core::Error(7, QStringLiteral("Out of memory"));
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.size() > 20 && stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool PasswordMatches(const core::Variant& stored, const QString& typed)
{
    if (!stored.isText())
        return false;
    const QString& value = stored.asString();
    if (!IsPasswordHash(value))
        return value == typed;
    const QByteArray hash = value.toLatin1();
    if (hash.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    ensureSodium();
    WipedUtf8 clear(typed);
    return crypto_pwhash_str_verify(hash.constData(), clear.bytes.constData(),
                                    size_t(clear.bytes.size())) == 0;
}

bool NeedsRehash(const core::Variant& stored)
{
    return stored.isText() && !IsPasswordHash(stored.asString());
}

}  // namespace useraccess
