// Setting keys of the cloud back-end (engine::Settings: command line, settings file, environment
// BRICKSHOT_CLOUD_...). The password lives only here and in the client; it is never logged.
#pragma once

namespace engine::cloud_settings {
/// "local" (default: the embedded store), "couchdb" or "off".
inline constexpr const char* kCloud = "cloud";
/// The embedded store's folder, shared by every data folder of the user (default: beside the
/// default data folder, brickshot-cloud under the user's data home).
inline constexpr const char* kCloudDir = "cloud-dir";
/// The CouchDB server, e.g. https://couch.example.org:6984.
inline constexpr const char* kUrl = "cloud-url";
inline constexpr const char* kUser = "cloud-user";
inline constexpr const char* kPassword = "cloud-password";
/// A file whose first line is the password (instead of cloud-password).
inline constexpr const char* kPasswordFile = "cloud-password-file";
/// An extra CA bundle to trust for the server's certificate (default: the system's).
inline constexpr const char* kCaFile = "cloud-ca-file";
/// Milliseconds to connect, and for a whole request.
inline constexpr const char* kConnectTimeoutMs = "cloud-connect-timeout-ms";
inline constexpr const char* kTimeoutMs = "cloud-timeout-ms";
inline constexpr int kDefaultConnectTimeoutMs = 5000;
inline constexpr int kDefaultTimeoutMs = 15000;
}  // namespace engine::cloud_settings
