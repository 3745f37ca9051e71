#!/bin/bash
# An installation moved to a prefix of its own still serves application developers: the example
# builds with the installed pkg-config file and runs. relocated_install_test.sh <build tree> <example>
source "$(dirname "$0")/package_test_lib.sh"
tree=$1 example=$2

prefix="$work/opt/velmar"
require_inside_work "$prefix"
cmake --install "$tree" --prefix "$prefix" >/dev/null
check_example_against "$prefix/lib/pkgconfig" "$prefix" "$example"
