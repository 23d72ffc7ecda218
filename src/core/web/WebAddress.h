#pragma once

#include <QUrl>

// The rule for addresses the program fetches from or sends to (statistics, content downloads,
// the geocoder, web images): https, or plain http to a literal loopback address (a local test
// server), and never with a user name or password in the address.
namespace WebAddress {

bool isAllowedAddress(const QUrl &url);

} // namespace WebAddress
