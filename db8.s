0000000000009460 <distance_both(double, double, double, double, double*, double*)>:
    9460:	flds   0x4026(%rip)        # d48c <(anonymous namespace)::exact_powers_of_ten+0x16c>
    9466:	push   %r15
    9468:	push   %r14
    946a:	push   %r13
    946c:	push   %r12
    946e:	mov    %rsi,%r12
    9471:	push   %rbp
    9472:	mov    %rdi,%rbp
    9475:	push   %rbx
    9476:	sub    $0xd8,%rsp
    947d:	comisd %xmm0,%xmm2
    9481:	movsd  %xmm0,0x18(%rsp)
    9487:	fldl   0x18(%rsp)
    948b:	movsd  %xmm2,0x20(%rsp)
    9491:	fldl   0x20(%rsp)
    9495:	movsd  %xmm1,0x28(%rsp)
    949b:	movsd  %xmm3,0x10(%rsp)
    94a1:	jbe    9620 <distance_both(double, double, double, double, double*, double*)+0x1c0>
    94a7:	fstp   %st(2)
    94a9:	fxch   %st(1)
    94ab:	fld    %st(0)
    94ad:	movsd  %xmm1,(%rsp)
    94b2:	ucomisd %xmm3,%xmm1
    94b6:	mov    $0x0,%edx
    94bb:	fsub   %st(2),%st
    94bd:	setnp  %bl
    94c0:	fstpt  0x40(%rsp)
    94c4:	fldl   0x28(%rsp)
    94c8:	fldl   0x10(%rsp)
    94cc:	cmovne %edx,%ebx
    94cf:	fldl   (%rsp)
    94d2:	fsubl  0x10(%rsp)
    94d6:	ucomisd %xmm2,%xmm0
    94da:	setnp  %al
    94dd:	fld    %st(4)
    94df:	cmovne %edx,%eax
    94e2:	fadd   %st(4),%st
    94e4:	fmuls  0x3df6(%rip)        # d2e0 <(anonymous namespace)::powers_of_ten+0x160>
    94ea:	and    %eax,%ebx
    94ec:	fldt   0x3f9e(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    94f2:	comisd %xmm1,%xmm3
    94f6:	fdivrp %st,%st(1)
    94f8:	fstpt  (%rsp)
    94fb:	jbe    9eb9 <distance_both(double, double, double, double, double*, double*)+0xa59>
    9501:	fxch   %st(1)
    9503:	fsubp  %st,%st(2)
    9505:	fxch   %st(1)
    9507:	fstpt  0x30(%rsp)
    950b:	fxch   %st(1)
    950d:	lea    0xc8(%rsp),%r13
    9515:	lea    0xc0(%rsp),%r14
    951d:	fstpt  0x70(%rsp)
    9521:	fldt   0x3f69(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9527:	mov    %r14,%rsi
    952a:	mov    %r13,%rdi
    952d:	fdivr  %st,%st(1)
    952f:	fldz
    9531:	fcomi  %st(2),%st
    9533:	fxch   %st(2)
    9535:	seta   %r15b
    9539:	fcomi  %st(2),%st
    953b:	fstp   %st(2)
    953d:	fxch   %st(1)
    953f:	fstpt  0x60(%rsp)
    9543:	seta   0xbf(%rsp)
    954b:	fdivrp %st,%st(1)
    954d:	fstpl  0x50(%rsp)
    9551:	movsd  0x50(%rsp),%xmm0
    9557:	call   2140 <sincos@plt>
    955c:	fldt   0x3f2e(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9562:	mov    %r14,%rsi
    9565:	mov    %r13,%rdi
    9568:	movsd  0xc8(%rsp),%xmm7
    9571:	movsd  0xc0(%rsp),%xmm3
    957a:	fldt   0x70(%rsp)
    957e:	movsd  %xmm7,0xa8(%rsp)
    9587:	movsd  %xmm3,0xa0(%rsp)
    9590:	fdivp  %st,%st(1)
    9592:	fstpl  0x50(%rsp)
    9596:	movsd  0x50(%rsp),%xmm0
    959c:	call   2140 <sincos@plt>
    95a1:	fldt   0x60(%rsp)
    95a5:	movsd  0xc8(%rsp),%xmm7
    95ae:	movsd  0xc0(%rsp),%xmm4
    95b7:	movsd  %xmm7,0xb0(%rsp)
    95c0:	fstpl  0x50(%rsp)
    95c4:	movsd  0x50(%rsp),%xmm0
    95ca:	movsd  %xmm4,0x98(%rsp)
    95d3:	call   2490 <cos@plt>
    95d8:	fldl   0xa0(%rsp)
    95df:	fmull  0x98(%rsp)
    95e6:	movsd  %xmm0,0x50(%rsp)
    95ec:	fmull  0x50(%rsp)
    95f0:	fldl   0xa8(%rsp)
    95f7:	fmull  0xb0(%rsp)
    95fe:	faddp  %st,%st(1)
    9600:	fld1
    9602:	fchs
    9604:	fxch   %st(1)
    9606:	fcomi  %st(1),%st
    9608:	fstp   %st(1)
    960a:	jbe    9694 <distance_both(double, double, double, double, double*, double*)+0x234>
    9610:	fld1
    9612:	fcomip %st(1),%st
    9614:	seta   %r13b
    9618:	jmp    9697 <distance_both(double, double, double, double, double*, double*)+0x237>
    961a:	nopw   0x0(%rax,%rax,1)
    9620:	fld    %st(1)
    9622:	movsd  %xmm1,(%rsp)
    9627:	mov    $0x0,%edx
    962c:	movsd  0x10(%rsp),%xmm6
    9632:	fsub   %st(1),%st
    9634:	ucomisd 0x20(%rsp),%xmm0
    963a:	fstpt  0x40(%rsp)
    963e:	fldl   0x28(%rsp)
    9642:	fldl   0x10(%rsp)
    9646:	setnp  %bl
    9649:	fldl   (%rsp)
    964c:	fsubl  0x10(%rsp)
    9650:	cmovne %edx,%ebx
    9653:	ucomisd 0x10(%rsp),%xmm1
    9659:	fstpt  0x30(%rsp)
    965d:	setnp  %al
    9660:	cmovne %edx,%eax
    9663:	fld    %st(3)
    9665:	and    %eax,%ebx
    9667:	fadd   %st(3),%st
    9669:	fmuls  0x3c71(%rip)        # d2e0 <(anonymous namespace)::powers_of_ten+0x160>
    966f:	fldt   0x3e1b(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9675:	comisd %xmm1,%xmm6
    9679:	fdivrp %st,%st(1)
    967b:	fstpt  (%rsp)
    967e:	ja     9ea6 <distance_both(double, double, double, double, double*, double*)+0xa46>
    9684:	fstp   %st(0)
    9686:	fstp   %st(0)
    9688:	test   %bl,%bl
    968a:	je     9e97 <distance_both(double, double, double, double, double*, double*)+0xa37>
    9690:	fstp   %st(0)
    9692:	fstp   %st(0)
    9694:	xor    %r13d,%r13d
    9697:	fstpt  0x80(%rsp)
    969e:	fldt   (%rsp)
    96a1:	fstpl  0x50(%rsp)
    96a5:	movsd  0x50(%rsp),%xmm0
    96ab:	call   2490 <cos@plt>
    96b0:	fldt   (%rsp)
    96b3:	movsd  %xmm0,0x50(%rsp)
    96b9:	fld    %st(0)
    96bb:	faddp  %st,%st(1)
    96bd:	fstpl  0x60(%rsp)
    96c1:	movsd  0x60(%rsp),%xmm0
    96c7:	call   2490 <cos@plt>
    96cc:	fldt   (%rsp)
    96cf:	fmuls  0x3da3(%rip)        # d478 <(anonymous namespace)::exact_powers_of_ten+0x158>
    96d5:	movsd  %xmm0,0x60(%rsp)
    96db:	fstpl  0x70(%rsp)
    96df:	movsd  0x70(%rsp),%xmm0
    96e5:	call   2490 <cos@plt>
    96ea:	fldt   (%rsp)
    96ed:	fmuls  0x3d89(%rip)        # d47c <(anonymous namespace)::exact_powers_of_ten+0x15c>
    96f3:	movsd  %xmm0,0x70(%rsp)
    96f9:	fstpl  0x90(%rsp)
    9700:	movsd  0x90(%rsp),%xmm0
    9709:	call   2490 <cos@plt>
    970e:	fldt   (%rsp)
    9711:	fmuls  0x3d69(%rip)        # d480 <(anonymous namespace)::exact_powers_of_ten+0x160>
    9717:	movsd  %xmm0,0x90(%rsp)
    9720:	fstpl  (%rsp)
    9723:	movsd  (%rsp),%xmm0
    9728:	call   2490 <cos@plt>
    972d:	fldl   0x60(%rsp)
    9731:	fmull  0x3d09(%rip)        # d440 <(anonymous namespace)::exact_powers_of_ten+0x120>
    9737:	test   %r13b,%r13b
    973a:	fsubrl 0x3d08(%rip)        # d448 <(anonymous namespace)::exact_powers_of_ten+0x128>
    9740:	movsd  %xmm0,(%rsp)
    9745:	fldl   0x90(%rsp)
    974c:	fmull  0x3cfe(%rip)        # d450 <(anonymous namespace)::exact_powers_of_ten+0x130>
    9752:	faddp  %st,%st(1)
    9754:	fldt   0x40(%rsp)
    9758:	fmulp  %st,%st(1)
    975a:	fldl   0x50(%rsp)
    975e:	fmull  0x3cf4(%rip)        # d458 <(anonymous namespace)::exact_powers_of_ten+0x138>
    9764:	fldl   0x70(%rsp)
    9768:	fmull  0x3cf2(%rip)        # d460 <(anonymous namespace)::exact_powers_of_ten+0x140>
    976e:	fsubrp %st,%st(1)
    9770:	fldl   (%rsp)
    9773:	fmull  0x3cef(%rip)        # d468 <(anonymous namespace)::exact_powers_of_ten+0x148>
    9779:	faddp  %st,%st(1)
    977b:	fldt   0x30(%rsp)
    977f:	fmulp  %st,%st(1)
    9781:	fldt   0x80(%rsp)
    9788:	jne    9920 <distance_both(double, double, double, double, double*, double*)+0x4c0>
    978e:	fstp   %st(0)
    9790:	fld    %st(0)
    9792:	pxor   %xmm1,%xmm1
    9796:	fmul   %st(1),%st
    9798:	fld    %st(2)
    979a:	fmul   %st(3),%st
    979c:	faddp  %st,%st(1)
    979e:	fstpl  (%rsp)
    97a1:	movsd  (%rsp),%xmm2
    97a6:	ucomisd %xmm2,%xmm1
    97aa:	ja     9d98 <distance_both(double, double, double, double, double*, double*)+0x938>
    97b0:	sqrtsd %xmm2,%xmm2
    97b4:	fldz
    97b6:	fxch   %st(2)
    97b8:	movsd  0x3c60(%rip),%xmm0        # d420 <(anonymous namespace)::exact_powers_of_ten+0x100>
    97c0:	fcomi  %st(2),%st
    97c2:	fstp   %st(2)
    97c4:	ja     98c8 <distance_both(double, double, double, double, double*, double*)+0x468>
    97ca:	fstp   %st(0)
    97cc:	fstp   %st(0)
    97ce:	movsd  0x18(%rsp),%xmm5
    97d4:	comisd 0x20(%rsp),%xmm5
    97da:	ja     9b57 <distance_both(double, double, double, double, double*, double*)+0x6f7>
    97e0:	movapd %xmm0,%xmm1
    97e4:	movsd  0x20(%rsp),%xmm5
    97ea:	comisd 0x18(%rsp),%xmm5
    97f0:	jb     9804 <distance_both(double, double, double, double, double*, double*)+0x3a4>
    97f2:	movsd  0x10(%rsp),%xmm4
    97f8:	comisd 0x28(%rsp),%xmm4
    97fe:	jae    9bc3 <distance_both(double, double, double, double, double*, double*)+0x763>
    9804:	test   %bl,%bl
    9806:	je     980c <distance_both(double, double, double, double, double*, double*)+0x3ac>
    9808:	pxor   %xmm1,%xmm1
    980c:	movsd  %xmm1,0x0(%rbp)
    9811:	test   %r13b,%r13b
    9814:	jne    9ac7 <distance_both(double, double, double, double, double*, double*)+0x667>
    981a:	jmp    9828 <distance_both(double, double, double, double, double*, double*)+0x3c8>
    981c:	nopl   0x0(%rax)
    9820:	fstp   %st(0)
    9822:	fstp   %st(0)
    9824:	nopl   0x0(%rax)
    9828:	movsd  0x20(%rsp),%xmm3
    982e:	comisd 0x18(%rsp),%xmm3
    9834:	jbe    9be0 <distance_both(double, double, double, double, double*, double*)+0x780>
    983a:	movsd  0x10(%rsp),%xmm3
    9840:	comisd 0x28(%rsp),%xmm3
    9846:	jbe    9860 <distance_both(double, double, double, double, double*, double*)+0x400>
    9848:	movsd  %xmm0,(%rsp)
    984d:	flds   0x3c31(%rip)        # d484 <(anonymous namespace)::exact_powers_of_ten+0x164>
    9853:	fldl   (%rsp)
    9856:	fsubrp %st,%st(1)
    9858:	fstpl  (%rsp)
    985b:	movsd  (%rsp),%xmm0
    9860:	movsd  0x28(%rsp),%xmm7
    9866:	comisd 0x10(%rsp),%xmm7
    986c:	jb     9be0 <distance_both(double, double, double, double, double*, double*)+0x780>
    9872:	movsd  %xmm0,(%rsp)
    9877:	flds   0x3c07(%rip)        # d484 <(anonymous namespace)::exact_powers_of_ten+0x164>
    987d:	fldl   (%rsp)
    9880:	movsd  0x18(%rsp),%xmm5
    9886:	ucomisd 0x20(%rsp),%xmm5
    988c:	faddp  %st,%st(1)
    988e:	fstpl  (%rsp)
    9891:	movsd  (%rsp),%xmm0
    9896:	jp     98b2 <distance_both(double, double, double, double, double*, double*)+0x452>
    9898:	jne    98b2 <distance_both(double, double, double, double, double*, double*)+0x452>
    989a:	movsd  %xmm0,(%rsp)
    989f:	flds   0x3be3(%rip)        # d488 <(anonymous namespace)::exact_powers_of_ten+0x168>
    98a5:	fldl   (%rsp)
    98a8:	fsubrp %st,%st(1)
    98aa:	fstpl  (%rsp)
    98ad:	movsd  (%rsp),%xmm0
    98b2:	test   %bl,%bl
    98b4:	je     98ba <distance_both(double, double, double, double, double*, double*)+0x45a>
    98b6:	pxor   %xmm0,%xmm0
    98ba:	movsd  %xmm0,(%r12)
    98c0:	jmp    9ac7 <distance_both(double, double, double, double, double*, double*)+0x667>
    98c5:	nopl   (%rax)
    98c8:	fxch   %st(1)
    98ca:	fstpl  (%rsp)
    98cd:	movsd  (%rsp),%xmm1
    98d2:	fstpl  0x30(%rsp)
    98d6:	movsd  0x30(%rsp),%xmm0
    98dc:	movsd  %xmm2,0x40(%rsp)
    98e2:	call   2050 <atan2@plt>
    98e7:	fldt   0x3ba3(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    98ed:	movsd  0x18(%rsp),%xmm5
    98f3:	movsd  %xmm0,(%rsp)
    98f8:	fmull  (%rsp)
    98fb:	comisd 0x20(%rsp),%xmm5
    9901:	movsd  0x40(%rsp),%xmm2
    9907:	fstpl  (%rsp)
    990a:	movsd  (%rsp),%xmm0
    990f:	jbe    97e0 <distance_both(double, double, double, double, double*, double*)+0x380>
    9915:	jmp    9b57 <distance_both(double, double, double, double, double*, double*)+0x6f7>
    991a:	nopw   0x0(%rax,%rax,1)
    9920:	fld1
    9922:	pxor   %xmm1,%xmm1
    9926:	fld    %st(1)
    9928:	fmul   %st(2),%st
    992a:	fsubrp %st,%st(1)
    992c:	fstpl  (%rsp)
    992f:	movsd  (%rsp),%xmm0
    9934:	ucomisd %xmm0,%xmm1
    9938:	ja     9db8 <distance_both(double, double, double, double, double*, double*)+0x958>
    993e:	fxch   %st(1)
    9940:	sqrtsd %xmm0,%xmm0
    9944:	movsd  %xmm0,(%rsp)
    9949:	fstpt  0x40(%rsp)
    994d:	fxch   %st(1)
    994f:	fstpt  0x30(%rsp)
    9953:	fdivl  (%rsp)
    9956:	fstpl  (%rsp)
    9959:	movsd  (%rsp),%xmm0
    995e:	call   2230 <atan@plt>
    9963:	fldl   0x3b07(%rip)        # d470 <(anonymous namespace)::exact_powers_of_ten+0x150>
    9969:	lea    0xc8(%rsp),%rdi
    9971:	lea    0xc0(%rsp),%rsi
    9979:	movsd  %xmm0,(%rsp)
    997e:	fsubl  (%rsp)
    9981:	fstpl  (%rsp)
    9984:	movsd  (%rsp),%xmm0
    9989:	call   2140 <sincos@plt>
    998e:	fldl   0xc0(%rsp)
    9995:	pxor   %xmm1,%xmm1
    9999:	fldl   0xc8(%rsp)
    99a0:	fldt   0x40(%rsp)
    99a4:	fld    %st(0)
    99a6:	fmul   %st(1),%st
    99a8:	fldt   0x30(%rsp)
    99ac:	fld    %st(0)
    99ae:	fmul   %st(1),%st
    99b0:	faddp  %st,%st(2)
    99b2:	fxch   %st(1)
    99b4:	fstpl  (%rsp)
    99b7:	movsd  (%rsp),%xmm2
    99bc:	ucomisd %xmm2,%xmm1
    99c0:	ja     9de5 <distance_both(double, double, double, double, double*, double*)+0x985>
    99c6:	sqrtsd %xmm2,%xmm2
    99ca:	fldl   0xa8(%rsp)
    99d1:	fld    %st(0)
    99d3:	fmul   %st(5),%st
    99d5:	fldl   0xb0(%rsp)
    99dc:	fsub   %st,%st(1)
    99de:	fldl   0xa0(%rsp)
    99e5:	fmul   %st(6),%st
    99e7:	fdivrp %st,%st(2)
    99e9:	fmulp  %st,%st(6)
    99eb:	fxch   %st(5)
    99ed:	fsubrp %st,%st(1)
    99ef:	fxch   %st(3)
    99f1:	fmull  0x98(%rsp)
    99f8:	fdivrp %st,%st(3)
    99fa:	fld1
    99fc:	fchs
    99fe:	fxch   %st(4)
    9a00:	fcomi  %st(4),%st
    9a02:	jbe    9ae0 <distance_both(double, double, double, double, double*, double*)+0x680>
    9a08:	fld1
    9a0a:	fcomi  %st(1),%st
    9a0c:	ja     9c10 <distance_both(double, double, double, double, double*, double*)+0x7b0>
    9a12:	fstp   %st(1)
    9a14:	fxch   %st(3)
    9a16:	fcomi  %st(4),%st
    9a18:	fstp   %st(4)
    9a1a:	jbe    9b00 <distance_both(double, double, double, double, double*, double*)+0x6a0>
    9a20:	fxch   %st(2)
    9a22:	fcomip %st(3),%st
    9a24:	jbe    9b10 <distance_both(double, double, double, double, double*, double*)+0x6b0>
    9a2a:	xor    %r15d,%r15d
    9a2d:	fld1
    9a2f:	pxor   %xmm1,%xmm1
    9a33:	fld    %st(3)
    9a35:	fmul   %st(4),%st
    9a37:	fsubrp %st,%st(1)
    9a39:	fstpl  (%rsp)
    9a3c:	movsd  (%rsp),%xmm0
    9a41:	ucomisd %xmm0,%xmm1
    9a45:	ja     9e62 <distance_both(double, double, double, double, double*, double*)+0xa02>
    9a4b:	sqrtsd %xmm0,%xmm0
    9a4f:	movsd  %xmm0,(%rsp)
    9a54:	fstpt  0x40(%rsp)
    9a58:	movsd  %xmm2,0x50(%rsp)
    9a5e:	fstpt  0x30(%rsp)
    9a62:	fdivl  (%rsp)
    9a65:	fstpl  (%rsp)
    9a68:	movsd  (%rsp),%xmm0
    9a6d:	call   2230 <atan@plt>
    9a72:	fldl   0x39f8(%rip)        # d470 <(anonymous namespace)::exact_powers_of_ten+0x150>
    9a78:	cmpb   $0x0,0xbf(%rsp)
    9a80:	movsd  %xmm0,(%rsp)
    9a85:	fsubl  (%rsp)
    9a88:	movsd  0x50(%rsp),%xmm2
    9a8e:	fldt   0x39fc(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9a94:	fmulp  %st,%st(1)
    9a96:	fstpl  (%rsp)
    9a99:	fldt   0x30(%rsp)
    9a9d:	fldt   0x40(%rsp)
    9aa1:	je     9aaf <distance_both(double, double, double, double, double*, double*)+0x64f>
    9aa3:	flds   0x39df(%rip)        # d488 <(anonymous namespace)::exact_powers_of_ten+0x168>
    9aa9:	fsubl  (%rsp)
    9aac:	fstpl  (%rsp)
    9aaf:	movsd  (%rsp),%xmm7
    9ab4:	movsd  %xmm7,(%r12)
    9aba:	test   %r15b,%r15b
    9abd:	je     97b4 <distance_both(double, double, double, double, double*, double*)+0x354>
    9ac3:	fstp   %st(0)
    9ac5:	fstp   %st(0)
    9ac7:	add    $0xd8,%rsp
    9ace:	movapd %xmm2,%xmm0
    9ad2:	pop    %rbx
    9ad3:	pop    %rbp
    9ad4:	pop    %r12
    9ad6:	pop    %r13
    9ad8:	pop    %r14
    9ada:	pop    %r15
    9adc:	ret
    9add:	nopl   (%rax)
    9ae0:	fstp   %st(0)
    9ae2:	fxch   %st(2)
    9ae4:	fcomi  %st(3),%st
    9ae6:	fstp   %st(3)
    9ae8:	jbe    9b20 <distance_both(double, double, double, double, double*, double*)+0x6c0>
    9aea:	fld1
    9aec:	fcomip %st(3),%st
    9aee:	ja     9a2a <distance_both(double, double, double, double, double*, double*)+0x5ca>
    9af4:	fstp   %st(2)
    9af6:	fxch   %st(1)
    9af8:	jmp    9b28 <distance_both(double, double, double, double, double*, double*)+0x6c8>
    9afa:	nopw   0x0(%rax,%rax,1)
    9b00:	fstp   %st(3)
    9b02:	fstp   %st(1)
    9b04:	jmp    9b28 <distance_both(double, double, double, double, double*, double*)+0x6c8>
    9b06:	cs nopw 0x0(%rax,%rax,1)
    9b10:	fstp   %st(2)
    9b12:	fxch   %st(1)
    9b14:	jmp    9b28 <distance_both(double, double, double, double, double*, double*)+0x6c8>
    9b16:	cs nopw 0x0(%rax,%rax,1)
    9b20:	fstp   %st(2)
    9b22:	fxch   %st(1)
    9b24:	nopl   0x0(%rax)
    9b28:	fldz
    9b2a:	fxch   %st(2)
    9b2c:	fcomi  %st(2),%st
    9b2e:	fstp   %st(2)
    9b30:	ja     9d55 <distance_both(double, double, double, double, double*, double*)+0x8f5>
    9b36:	fstp   %st(0)
    9b38:	fstp   %st(0)
    9b3a:	movsd  0x18(%rsp),%xmm5
    9b40:	xor    %r13d,%r13d
    9b43:	comisd 0x20(%rsp),%xmm5
    9b49:	movsd  0x38cf(%rip),%xmm0        # d420 <(anonymous namespace)::exact_powers_of_ten+0x100>
    9b51:	jbe    97e0 <distance_both(double, double, double, double, double*, double*)+0x380>
    9b57:	movsd  0x28(%rsp),%xmm5
    9b5d:	comisd 0x10(%rsp),%xmm5
    9b63:	movapd %xmm0,%xmm1
    9b67:	jbe    9b81 <distance_both(double, double, double, double, double*, double*)+0x721>
    9b69:	movsd  %xmm0,(%rsp)
    9b6e:	flds   0x3910(%rip)        # d484 <(anonymous namespace)::exact_powers_of_ten+0x164>
    9b74:	fldl   (%rsp)
    9b77:	fsubrp %st,%st(1)
    9b79:	fstpl  (%rsp)
    9b7c:	movsd  (%rsp),%xmm1
    9b81:	movsd  0x10(%rsp),%xmm6
    9b87:	comisd 0x28(%rsp),%xmm6
    9b8d:	jb     97e4 <distance_both(double, double, double, double, double*, double*)+0x384>
    9b93:	movsd  %xmm1,(%rsp)
    9b98:	flds   0x38e6(%rip)        # d484 <(anonymous namespace)::exact_powers_of_ten+0x164>
    9b9e:	fldl   (%rsp)
    9ba1:	movsd  0x18(%rsp),%xmm3
    9ba7:	ucomisd 0x20(%rsp),%xmm3
    9bad:	faddp  %st,%st(1)
    9baf:	fstpl  (%rsp)
    9bb2:	movsd  (%rsp),%xmm1
    9bb7:	jp     9804 <distance_both(double, double, double, double, double*, double*)+0x3a4>
    9bbd:	jne    9804 <distance_both(double, double, double, double, double*, double*)+0x3a4>
    9bc3:	movsd  %xmm1,(%rsp)
    9bc8:	flds   0x38ba(%rip)        # d488 <(anonymous namespace)::exact_powers_of_ten+0x168>
    9bce:	fldl   (%rsp)
    9bd1:	fsubrp %st,%st(1)
    9bd3:	fstpl  (%rsp)
    9bd6:	movsd  (%rsp),%xmm1
    9bdb:	jmp    9804 <distance_both(double, double, double, double, double*, double*)+0x3a4>
    9be0:	movsd  0x18(%rsp),%xmm3
    9be6:	comisd 0x20(%rsp),%xmm3
    9bec:	jb     98b2 <distance_both(double, double, double, double, double*, double*)+0x452>
    9bf2:	movsd  0x28(%rsp),%xmm5
    9bf8:	comisd 0x10(%rsp),%xmm5
    9bfe:	jb     98b2 <distance_both(double, double, double, double, double*, double*)+0x452>
    9c04:	jmp    989a <distance_both(double, double, double, double, double*, double*)+0x43a>
    9c09:	nopl   0x0(%rax)
    9c10:	fstp   %st(5)
    9c12:	fxch   %st(1)
    9c14:	fxch   %st(2)
    9c16:	fxch   %st(3)
    9c18:	fxch   %st(4)
    9c1a:	fld    %st(1)
    9c1c:	pxor   %xmm1,%xmm1
    9c20:	fmul   %st(2),%st
    9c22:	fsubrp %st,%st(1)
    9c24:	fstpl  (%rsp)
    9c27:	movsd  (%rsp),%xmm0
    9c2c:	ucomisd %xmm0,%xmm1
    9c30:	ja     9e1d <distance_both(double, double, double, double, double*, double*)+0x9bd>
    9c36:	fxch   %st(2)
    9c38:	sqrtsd %xmm0,%xmm0
    9c3c:	movsd  %xmm0,(%rsp)
    9c41:	fstpt  0x50(%rsp)
    9c45:	movsd  %xmm2,0x60(%rsp)
    9c4b:	fstpt  0x40(%rsp)
    9c4f:	fxch   %st(1)
    9c51:	fstpt  0x30(%rsp)
    9c55:	fdivl  (%rsp)
    9c58:	fstpl  (%rsp)
    9c5b:	movsd  (%rsp),%xmm0
    9c60:	call   2230 <atan@plt>
    9c65:	fldl   0x3805(%rip)        # d470 <(anonymous namespace)::exact_powers_of_ten+0x150>
    9c6b:	test   %r15b,%r15b
    9c6e:	movsd  0x60(%rsp),%xmm2
    9c74:	movsd  %xmm0,(%rsp)
    9c79:	fsubl  (%rsp)
    9c7c:	fldt   0x380e(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9c82:	fmulp  %st,%st(1)
    9c84:	fstpl  (%rsp)
    9c87:	fldt   0x30(%rsp)
    9c8b:	fldt   0x40(%rsp)
    9c8f:	fldt   0x50(%rsp)
    9c93:	jne    9d30 <distance_both(double, double, double, double, double*, double*)+0x8d0>
    9c99:	fld1
    9c9b:	movsd  (%rsp),%xmm4
    9ca0:	fchs
    9ca2:	fxch   %st(3)
    9ca4:	fcomi  %st(3),%st
    9ca6:	fstp   %st(3)
    9ca8:	movsd  %xmm4,0x0(%rbp)
    9cad:	jbe    9cc8 <distance_both(double, double, double, double, double*, double*)+0x868>
    9caf:	fld1
    9cb1:	mov    %r13d,%r15d
    9cb4:	fcomip %st(3),%st
    9cb6:	ja     9a2d <distance_both(double, double, double, double, double*, double*)+0x5cd>
    9cbc:	fstp   %st(2)
    9cbe:	fxch   %st(1)
    9cc0:	jmp    9cd0 <distance_both(double, double, double, double, double*, double*)+0x870>
    9cc2:	nopw   0x0(%rax,%rax,1)
    9cc8:	fstp   %st(2)
    9cca:	fxch   %st(1)
    9ccc:	nopl   0x0(%rax)
    9cd0:	fldz
    9cd2:	fxch   %st(2)
    9cd4:	movsd  0x3744(%rip),%xmm0        # d420 <(anonymous namespace)::exact_powers_of_ten+0x100>
    9cdc:	fcomi  %st(2),%st
    9cde:	fstp   %st(2)
    9ce0:	jbe    9820 <distance_both(double, double, double, double, double*, double*)+0x3c0>
    9ce6:	fxch   %st(1)
    9ce8:	fstpl  (%rsp)
    9ceb:	movsd  (%rsp),%xmm1
    9cf0:	fstpl  0x30(%rsp)
    9cf4:	movsd  0x30(%rsp),%xmm0
    9cfa:	movsd  %xmm2,0x40(%rsp)
    9d00:	call   2050 <atan2@plt>
    9d05:	fldt   0x3785(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9d0b:	movsd  0x40(%rsp),%xmm2
    9d11:	movsd  %xmm0,(%rsp)
    9d16:	fmull  (%rsp)
    9d19:	fstpl  (%rsp)
    9d1c:	movsd  (%rsp),%xmm0
    9d21:	jmp    9828 <distance_both(double, double, double, double, double*, double*)+0x3c8>
    9d26:	cs nopw 0x0(%rax,%rax,1)
    9d30:	flds   0x3752(%rip)        # d488 <(anonymous namespace)::exact_powers_of_ten+0x168>
    9d36:	fsubl  (%rsp)
    9d39:	fstpl  0x0(%rbp)
    9d3c:	fld1
    9d3e:	fchs
    9d40:	fxch   %st(3)
    9d42:	fcomi  %st(3),%st
    9d44:	fstp   %st(3)
    9d46:	ja     9caf <distance_both(double, double, double, double, double*, double*)+0x84f>
    9d4c:	fstp   %st(2)
    9d4e:	fxch   %st(1)
    9d50:	jmp    9cd0 <distance_both(double, double, double, double, double*, double*)+0x870>
    9d55:	fxch   %st(1)
    9d57:	fstpl  (%rsp)
    9d5a:	movsd  (%rsp),%xmm1
    9d5f:	xor    %r13d,%r13d
    9d62:	fstpl  0x30(%rsp)
    9d66:	movsd  0x30(%rsp),%xmm0
    9d6c:	movsd  %xmm2,0x40(%rsp)
    9d72:	call   2050 <atan2@plt>
    9d77:	fldt   0x3713(%rip)        # d490 <(anonymous namespace)::exact_powers_of_ten+0x170>
    9d7d:	movsd  0x40(%rsp),%xmm2
    9d83:	movsd  %xmm0,(%rsp)
    9d88:	fmull  (%rsp)
    9d8b:	fstpl  (%rsp)
    9d8e:	movsd  (%rsp),%xmm0
    9d93:	jmp    97ce <distance_both(double, double, double, double, double*, double*)+0x36e>
    9d98:	fstpt  0x30(%rsp)
    9d9c:	movapd %xmm2,%xmm0
    9da0:	fstpt  (%rsp)
    9da3:	call   2200 <sqrt@plt>
    9da8:	fldt   (%rsp)
    9dab:	fldt   0x30(%rsp)
    9daf:	movapd %xmm0,%xmm2
    9db3:	jmp    97b4 <distance_both(double, double, double, double, double*, double*)+0x354>
    9db8:	fxch   %st(1)
    9dba:	fstpt  0x50(%rsp)
    9dbe:	fxch   %st(1)
    9dc0:	fstpt  0x40(%rsp)
    9dc4:	fstpt  0x30(%rsp)
    9dc8:	call   2200 <sqrt@plt>
    9dcd:	fldt   0x50(%rsp)
    9dd1:	movsd  %xmm0,(%rsp)
    9dd6:	fldt   0x30(%rsp)
    9dda:	fldt   0x40(%rsp)
    9dde:	fxch   %st(2)
    9de0:	jmp    9949 <distance_both(double, double, double, double, double*, double*)+0x4e9>
    9de5:	fxch   %st(2)
    9de7:	fstpl  0x50(%rsp)
    9deb:	movapd %xmm2,%xmm0
    9def:	fstpt  0x40(%rsp)
    9df3:	fstpt  0x30(%rsp)
    9df7:	fstpl  (%rsp)
    9dfa:	call   2200 <sqrt@plt>
    9dff:	fldl   0x50(%rsp)
    9e03:	fldt   0x40(%rsp)
    9e07:	movapd %xmm0,%xmm2
    9e0b:	fldt   0x30(%rsp)
    9e0f:	fldl   (%rsp)
    9e12:	fxch   %st(3)
    9e14:	fxch   %st(2)
    9e16:	fxch   %st(1)
    9e18:	jmp    99ca <distance_both(double, double, double, double, double*, double*)+0x56a>
    9e1d:	fxch   %st(2)
    9e1f:	fstpt  0x60(%rsp)
    9e23:	movsd  %xmm2,0x70(%rsp)
    9e29:	fstpt  0x50(%rsp)
    9e2d:	fstpt  0x40(%rsp)
    9e31:	fstpt  0x30(%rsp)
    9e35:	call   2200 <sqrt@plt>
    9e3a:	movsd  0x70(%rsp),%xmm2
    9e40:	fldt   0x60(%rsp)
    9e44:	movsd  %xmm0,(%rsp)
    9e49:	fldt   0x50(%rsp)
    9e4d:	fldt   0x40(%rsp)
    9e51:	fldt   0x30(%rsp)
    9e55:	fxch   %st(3)
    9e57:	fxch   %st(1)
    9e59:	fxch   %st(2)
    9e5b:	fxch   %st(1)
    9e5d:	jmp    9c41 <distance_both(double, double, double, double, double*, double*)+0x7e1>
    9e62:	fstpt  0x50(%rsp)
    9e66:	movsd  %xmm2,0x60(%rsp)
    9e6c:	fstpt  0x40(%rsp)
    9e70:	fstpt  0x30(%rsp)
    9e74:	call   2200 <sqrt@plt>
    9e79:	movsd  0x60(%rsp),%xmm2
    9e7f:	fldt   0x50(%rsp)
    9e83:	movsd  %xmm0,(%rsp)
    9e88:	fldt   0x40(%rsp)
    9e8c:	fldt   0x30(%rsp)
    9e90:	fxch   %st(2)
    9e92:	jmp    9a54 <distance_both(double, double, double, double, double*, double*)+0x5f4>
    9e97:	fstp   %st(2)
    9e99:	fxch   %st(1)
    9e9b:	fldt   0x30(%rsp)
    9e9f:	fxch   %st(1)
    9ea1:	jmp    950d <distance_both(double, double, double, double, double*, double*)+0xad>
    9ea6:	fstp   %st(4)
    9ea8:	fxch   %st(1)
    9eaa:	fxch   %st(2)
    9eac:	fxch   %st(3)
    9eae:	fldt   0x30(%rsp)
    9eb2:	fxch   %st(1)
    9eb4:	jmp    9503 <distance_both(double, double, double, double, double*, double*)+0xa3>
    9eb9:	fstp   %st(2)
    9ebb:	fstp   %st(0)
    9ebd:	fld    %st(0)
    9ebf:	fstpt  0x30(%rsp)
    9ec3:	fxch   %st(1)
    9ec5:	jmp    950d <distance_both(double, double, double, double, double*, double*)+0xad>

