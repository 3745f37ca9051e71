#!/bin/bash
# Builds both packages once for the package tests: build_packages.sh <cpack config> <folder>
set -euo pipefail
config=$1 folder=$2
rm -rf -- "$folder"
mkdir -p "$folder"
# A builder's permissive umask must not reach the packages' folders (contents_test.sh).
umask 002
cpack --config "$config" -B "$folder"
ls "$folder"/lavrix_*.deb "$folder"/libdorvel-32-dev_*.deb
