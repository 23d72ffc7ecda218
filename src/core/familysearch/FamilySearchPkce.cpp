/*
 * Makes the random verifier, its challenge and the state value for a sign-in, and compares such
 * values.
 */
#include "FamilySearchPkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace FamilySearchPkce {

namespace {

QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

QByteArray newCodeVerifier()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QByteArray verifier;
    verifier.reserve(64);
    QRandomGenerator *random = QRandomGenerator::system();
    // The size less one leaves out the string's closing zero, and bounded excludes its upper
    // limit, so each pick is a character of the alphabet.
    for (int i = 0; i < 64; ++i)
        verifier.append(alphabet[random->bounded(int(sizeof(alphabet) - 1))]);
    return verifier;
}

QByteArray codeChallengeForVerifier(const QByteArray &verifier)
{
    return base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
}

QByteArray newState()
{
    // Filled as 32-bit words: 32 bytes are exactly eight, so a new length must stay a multiple of
    // four.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return base64Url(bytes);
}

bool equalSecrets(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length without an early exit; only unequal lengths
    // return sooner.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace FamilySearchPkce
