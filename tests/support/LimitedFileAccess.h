#pragma once
// Ways a test makes the disk refuse writes for a while, without special mounts.
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace Testing {

// Root may write into any folder; for its scope this drops that power from the calling
// thread, so a folder without write permission refuses root too. Nothing to do for others.
class WithoutRootFileAccess {
public:
    WithoutRootFileAccess() {
        if (syscall(SYS_capget, &_header, _saved) != 0) return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, _saved, sizeof reduced);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        _active = syscall(SYS_capset, &_header, reduced) == 0;
    }
    ~WithoutRootFileAccess() {
        if (_active) syscall(SYS_capset, &_header, _saved);
    }
    WithoutRootFileAccess(const WithoutRootFileAccess&) = delete;
    WithoutRootFileAccess& operator=(const WithoutRootFileAccess&) = delete;

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _active = false;
};

// A full disk as the process sees it: no file grows past `bytes` for its scope (a write that
// crosses the limit is cut short, the next one fails).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    sighandler_t _oldHandler = SIG_DFL;
};

}  // namespace Testing
