# The browser build's box2d: its target is made by cmake/Web.cmake.
