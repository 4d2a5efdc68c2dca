// libcurl comes with the TLS, Kerberos, LDAP and SSH libraries it was built with, which make up
// most of the game's start-up and resident memory. The functions the HTTP client calls are defined
// here and load the library on the first call instead, so a run that makes no https request
// (--help, the soak, a run against a plain http server) never maps any of it. When it cannot be
// loaded, every such transfer fails to start.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstring>

#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace {

void* Library() {
    static void* const library = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    return library;
}

// The library's own definition of `name`, of the type of our stand-in `F`; null when missing.
template <class F>
F Real(const char* name) {
    void* library = Library();
    void* symbol = library ? ::dlsym(library, name) : nullptr;
    F f = nullptr;
    static_assert(sizeof f == sizeof symbol);
    std::memcpy(&f, &symbol, sizeof f);
    return f;
}

}  // namespace

#define MARROWBY_CURL_REAL(name) static const auto real = Real<decltype(&::name)>(#name)

extern "C" {

CURLcode curl_global_init(long flags) {
    MARROWBY_CURL_REAL(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup(void) {
    MARROWBY_CURL_REAL(curl_global_cleanup);
    if (real) real();
}

CURL* curl_easy_init(void) {
    MARROWBY_CURL_REAL(curl_easy_init);
    return real ? real() : nullptr;
}

void curl_easy_cleanup(CURL* easy) {
    MARROWBY_CURL_REAL(curl_easy_cleanup);
    if (real) real(easy);
}

// libcurl's own prototypes put an enumeration (an int) before their arguments, which clang
// warns of for any enumeration.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The one argument after the option has the type its number range gives (as libcurl reads it).
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    MARROWBY_CURL_REAL(curl_easy_setopt);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        const long number = va_arg(args, long);
        rc = real(easy, option, number);
    } else if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T) {
        void (*const function)() = va_arg(args, void (*)());
        rc = real(easy, option, function);
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        const curl_off_t offset = va_arg(args, curl_off_t);
        rc = real(easy, option, offset);
    } else {  // objects, strings and blobs
        void* const object = va_arg(args, void*);
        rc = real(easy, option, object);
    }
    va_end(args);
    return rc;
}

// Every kind of information is given through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    MARROWBY_CURL_REAL(curl_easy_getinfo);
    if (!real) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode rc = real(easy, info, va_arg(args, void*));
    va_end(args);
    return rc;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

const char* curl_easy_strerror(CURLcode code) {
    MARROWBY_CURL_REAL(curl_easy_strerror);
    return real ? real(code) : "libcurl could not be loaded";
}

CURLM* curl_multi_init(void) {
    MARROWBY_CURL_REAL(curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    MARROWBY_CURL_REAL(curl_multi_cleanup);
    return real ? real(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    MARROWBY_CURL_REAL(curl_multi_add_handle);
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    MARROWBY_CURL_REAL(curl_multi_remove_handle);
    return real ? real(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    MARROWBY_CURL_REAL(curl_multi_perform);
    if (real) return real(multi, running);
    if (running) *running = 0;
    return CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count,
                          int timeoutMs, int* ready) {
    MARROWBY_CURL_REAL(curl_multi_poll);
    return real ? real(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    MARROWBY_CURL_REAL(curl_multi_info_read);
    if (real) return real(multi, left);
    if (left) *left = 0;
    return nullptr;
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
    MARROWBY_CURL_REAL(curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list) {
    MARROWBY_CURL_REAL(curl_slist_free_all);
    if (real) real(list);
}

}  // extern "C"
