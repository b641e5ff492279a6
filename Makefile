# The two commands of a fresh clone: `make run` and `make test`.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps release debug bench lint fuzz sanitize clean

deps:
	@bash tools/deps.sh

release: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS)

run: release
	@$(BUILD)/release/tarvolin

debug: deps
	@cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)/test -j $(JOBS)

test: debug
	@cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@bash tools/deps.sh libbenchmark-dev
	@bash bench/run.sh

lint: deps
	@bash tools/deps.sh clang clang-format clang-tidy
	@bash tools/lint.sh

fuzz: deps
	@bash tools/deps.sh clang libclang-rt-14-dev
	@bash fuzz/run.sh

sanitize: deps
	@bash tools/sanitize.sh

clean:
	rm -rf $(BUILD)
