#pragma once

#include <string>
#include <sys/types.h>

namespace platform {
// Replaces `path` with `bytes` as one step: a temporary file in the same
// folder gets exactly `mode` (0600 for secrets; the umask is not applied),
// is written and synced, then renamed over the target. On any failure the
// old file is left as it was and no temporary file stays.
bool writeFileAtomically(const std::string &path, const std::string &bytes, mode_t mode);

// As writeFileAtomically, but only when `path` does not exist yet: false,
// and the existing file untouched, when it does.
bool createFileAtomically(const std::string &path, const std::string &bytes, mode_t mode);
}  // namespace platform
