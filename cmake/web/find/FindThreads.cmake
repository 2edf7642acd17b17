# The browser build has no threads: Threads::Threads is made empty by cmake/Web.cmake.
set(Threads_FOUND TRUE)
