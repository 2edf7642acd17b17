# The browser build's nlohmann_json: its target is made by cmake/Web.cmake.
