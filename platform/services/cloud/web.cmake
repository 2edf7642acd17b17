# The cloud in the browser (included by ../CMakeLists.txt when EMSCRIPTEN is set): CouchDB over the
# page's fetch, or off; no embedded store (SQLite), no libcurl. CouchDB needs the page built with
# threads (-pthread, served cross-origin isolated): its client waits on a worker thread.
set(ENGINE_SERVICES_CLOUD_WEB
  ${CMAKE_CURRENT_LIST_DIR}/cloud_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/couchdb_cloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fake_cloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_client_fetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/off_cloud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_cloud_web.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plain_http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_parts_web.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worker.cpp
)
