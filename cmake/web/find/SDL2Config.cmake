# The browser build's SDL2: its target is made by cmake/Web.cmake.
