# ctest reads this before it lists the tests. The test programs run under Wine in the tests' own prefix and on the
# display that `./run test` prepares, with the test printer installed and Wine's desktop held (tools/environment.sh);
# ctest started otherwise would list them in a default prefix that Wine makes in the home folder, and run them there
# without any of that. The tests take turns with what they share through the slots of machine_resources.json, which
# ctest uses whether or not it is given the file.
if(NOT "$ENV{WINEPREFIX}" MATCHES "/ledgrove/wine-checks$")
    message(FATAL_ERROR "The tests run in Wine's prefix for the tests, which ./run test starts: run `./run test` "
        "or `./run test FILTER` from the source folder, not ctest by itself.")
endif()
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_CURRENT_LIST_DIR}/machine_resources.json)
