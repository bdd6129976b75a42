#pragma once

#include <atomic>
#include <cstddef>
#include <string>

// Blocking HTTP(S) GET of a text. Empty on any failure: no connection, a
// time-out, a status other than 2xx, or a body over the size limit. The
// user agent is sent only when not empty. Safe to call from several threads.
std::string httpGet(const std::string &url, const std::string &userAgent);

// The limits of one fetch; tests shorten them.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long transferTimeoutMs = 15000;
  std::size_t maxBodyBytes = 1024 * 1024;
  // When set and true, the fetch gives up (within about a second).
  const std::atomic<bool> *cancel = nullptr;
};
std::string httpGet(const std::string &url, const std::string &userAgent, const HttpLimits &limits);
