# The browser build's libpng: emscripten's port, PNG::PNG made by cmake/Web.cmake.
set(PNG_FOUND TRUE)
