#!/usr/bin/env bash
# Sets up, builds and runs every test: first a bounded fuzzing run of the
# object stream reader in its own clang build, then the Debian package's
# check (built; as root also installed, used and removed), then the whole
# suite in a build with the address, leak and undefined-behaviour sanitizers,
# then CTest in the ordinary build, whose summary line ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKINBOX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
# Seeds: the reference streams that CPython's pickle writes for the tests.
rm -rf build-fuzz/seeds
/usr/bin/python3 tests/io/cpython_pickle.py write build-fuzz/seeds
find build-fuzz/seeds -type f ! -name '*.pkl' -delete
mkdir -p build-fuzz/corpus
if ! ./build-fuzz/fuzz/object_stream_fuzzer -max_total_time=60 -timeout=10 \
  -malloc_limit_mb=256 -dict=fuzz/object_stream.dict -artifact_prefix=build-fuzz/ \
  build-fuzz/corpus build-fuzz/seeds >build-fuzz/fuzz.log 2>&1; then
  tail -n 40 build-fuzz/fuzz.log
  echo "The object stream fuzzer found a fault (input saved under build-fuzz/)." >&2
  exit 1
fi
echo "Fuzzing: $(grep -E '^Done [0-9]+ runs' build-fuzz/fuzz.log | tail -n 1)"

bash scripts/package_check.sh

# Light optimisation and line tables only keep this second build short; any
# finding of the sanitizers fails its test.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -g1" -DKINBOX_SANITIZE=ON -DKINBOX_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$(nproc)"
if ! (cd build-sanitize && ctest --output-on-failure -j "$(nproc)" >ctest.log 2>&1); then
  grep -v -E '^ +Start |Passed +[0-9.]+ sec$' build-sanitize/ctest.log | tail -n 300
  echo "A test failed in the sanitizer build (build-sanitize/ctest.log)." >&2
  exit 1
fi
echo "Sanitizers: $(grep -E 'tests passed' build-sanitize/ctest.log)"

cd build
ctest --output-on-failure -j "$(nproc)"
