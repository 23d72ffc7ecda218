#pragma once

#include <QByteArray>

// The proof key of a browser sign-in (OAuth 2 code flow, RFC 7636) and its state value, both
// from the system's random source.
namespace FamilySearchPkce {

// 64 characters of the unreserved set.
QByteArray newCodeVerifier();
// S256: base64url of the verifier's SHA-256, without padding.
QByteArray codeChallengeForVerifier(const QByteArray &verifier);
// 256 random bits, base64url.
QByteArray newState();
// Compares in time independent of where the values first differ.
bool equalSecrets(const QByteArray &a, const QByteArray &b);

} // namespace FamilySearchPkce
