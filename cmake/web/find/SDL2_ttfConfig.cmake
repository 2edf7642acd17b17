# The browser build's SDL2_ttf: its target is made by cmake/Web.cmake.
