# attribox: `make run` and `make test` install what is missing, configure and build.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# The folder the program lists: the one `make run` was called from.
DIR        ?= $(PWD)
FUZZ_SECONDS ?= 5

.PHONY: all deps configure build run test fuzz fuzz-test bench package screenshots install clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	@$(MAKE) --no-print-directory deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD)/CMakeCache.txt

# The benchmarks are built with everything else, so that a change that breaks them fails the
# build; `make bench` runs them.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target all benchmarks

run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target attribox
	@tools/run.sh "$(BUILD)/app/attribox" "$(DIR)"

test: deps build fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt:
	@$(MAKE) --no-print-directory deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DATTRIBOX_FUZZ=ON -DATTRIBOX_FUZZ_SECONDS=$(FUZZ_SECONDS)

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

package: deps build
	cd $(BUILD) && cpack -G DEB

# The README shows the end-to-end test's shots of the two windows: run this when a window
# changes. Without their time stamps, the pictures change only when the windows do.
screenshots: deps build
	cd $(BUILD) && ctest -R '^e2e_main_window$$' --output-on-failure
	convert $(BUILD)/e2e/form1.png -strip docs/main-window.png
	convert $(BUILD)/e2e/form2.png -strip docs/about-window.png

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
