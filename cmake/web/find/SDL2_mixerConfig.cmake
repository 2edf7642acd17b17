# The browser build's SDL2_mixer: its target is made by cmake/Web.cmake.
