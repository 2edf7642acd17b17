# The browser build's CLI11: its target is made by cmake/Web.cmake.
