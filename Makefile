# The two commands of a fresh clone: `make run` and `make test`.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps release debug bench lint fuzz sanitize deb clean

deps:
	@bash tools/deps.sh

release: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS)

run: release
	@$(BUILD)/release/tarvolin

debug: deps
	@cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLIN_WERROR=ON >/dev/null
	@cmake --build $(BUILD)/test -j $(JOBS)

test: debug
	@cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@bash tools/deps.sh libbenchmark-dev proj-bin geographiclib-tools
	@bash bench/run.sh

lint: deps
	@bash tools/deps.sh clang clang-format clang-tidy libbenchmark-dev
	@bash tools/lint.sh

fuzz: deps
	@bash tools/deps.sh clang libclang-rt-14-dev
	@bash fuzz/run.sh

sanitize: deps
	@bash tools/sanitize.sh

# The Debian package in build/deb/package, checked by lintian and by
# unpacking it and running what it installs.
deb: deps
	@bash tools/deps.sh dpkg-dev file lintian
	@cmake -S . -B $(BUILD)/deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DTARVOLIN_DEB=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build $(BUILD)/deb -j $(JOBS)
	@rm -f $(BUILD)/deb/package/*.deb
	@cd $(BUILD)/deb && cpack >/dev/null
	@bash tools/check_deb.sh $(BUILD)/deb/package/tarvolin_*.deb

clean:
	rm -rf $(BUILD)
