# The packages the libraries' public headers and link interfaces need. Corvane's own build reads this file
# with corvane_dependency() as find_package(... REQUIRED), the installed package config with it as
# find_dependency(), so a game project finds what Corvane was built with. A subsystem whose public
# headers or public link libraries need another package adds it here (pkg-config modules too:
# corvane_dependency(PkgConfig), then pkg_check_modules(<prefix> REQUIRED IMPORTED_TARGET <module>)).
# Packages the libraries use privately stay out of it.
corvane_dependency(Threads)
corvane_dependency(nlohmann_json 3.10)
