#include "HttpGet.h"

#include <curl/curl.h>

#include <utility>

namespace {
// libcurl's global state is set up once for the whole process (thread-safe
// through the function-local static) rather than around every fetch, so two
// fetches on different threads never race on it.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_ALL); }
  ~CurlGlobal() { curl_global_cleanup(); }
};
void ensureCurlGlobal() { static CurlGlobal global; }

struct Body {
  std::string text;
  std::size_t limit = 0;
  bool tooLarge = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *target) {
  auto &body = *static_cast<Body *>(target);
  const size_t bytes = size * count;
  if (bytes > body.limit - body.text.size()) {
    // Returning less than given makes curl abandon the transfer.
    body.tooLarge = true;
    return 0;
  }
  body.text.append(data, bytes);
  return bytes;
}
// Non-zero aborts the transfer; curl calls it about once a second even
// while nothing arrives.
int checkCancel(void *cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool> *>(cancel)->load() ? 1 : 0;
}
}  // namespace

std::string httpGet(const std::string &url, const std::string &userAgent) {
  return httpGet(url, userAgent, HttpLimits{});
}

std::string httpGet(const std::string &url, const std::string &userAgent, const HttpLimits &limits) {
  ensureCurlGlobal();
  CURL *curl = curl_easy_init();
  if (!curl) return {};

  Body body;
  body.limit = limits.maxBodyBytes;
  if (!userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Addresses come from the configuration: a file:// or other scheme must
  // not turn a web fetch into a read of local files.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // Worker threads fetch too: no signals for the resolver's time-outs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMs);
  // Refuses an announced oversized body before it arrives; the write
  // callback catches one without a length.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));

  if (limits.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(limits.cancel));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // A cut-off body is no better than none: a truncated server address or
  // half the release notes would be taken as the real thing.
  if (result != CURLE_OK || body.tooLarge) return {};
  if (status < 200 || status > 299) return {};
  return std::move(body.text);
}
