// libcurl, loaded the first time something asks for it instead of when the program starts: only
// a CouchDB cloud needs it, and with the libraries it brings (TLS, Kerberos, LDAP, SSH, about two
// dozen) it cost every start ~5 ms of dynamic linking and ~4 MB that the default embedded cloud
// never uses.
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

/// The functions of libcurl the cloud calls, named after them without the curl_ prefix.
struct CurlLibrary {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_reset) easy_reset;
  decltype(&::curl_easy_escape) easy_escape;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_free) free;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_set) url_set;
};

/// libcurl loaded and set up (curl_global_init) once, for the rest of the run; null when it
/// cannot be loaded, with the reason in `error`.
const CurlLibrary* Curl(std::string* error = nullptr);

}  // namespace engine
