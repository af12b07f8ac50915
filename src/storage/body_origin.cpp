#include "storage/body_origin.h"

#include <QHashFunctions>

namespace mp {

namespace {
// A fixed seed: fingerprints are compared within one run, never stored.
constexpr size_t FingerprintSeed = 0x4d696e74;
} // namespace

BodyFingerprint BodyFingerprint::of(QByteArrayView utf8)
{
    return {qint64(utf8.size()), qHashBits(utf8.data(), size_t(utf8.size()), FingerprintSeed)};
}

BodyFingerprint BodyFingerprint::of(const QString &body)
{
    return of(QByteArrayView(body.toUtf8()));
}

} // namespace mp
