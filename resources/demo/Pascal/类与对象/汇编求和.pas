program AsmSum;

{$mode objfpc}
{$asmmode intel}

{$if defined(CPUX86_64) and not defined(WIN64)}
// x86-64 System V 调用约定：RDI = 数组地址，RSI = 元素个数，结果放在 RAX
function SumInt64(P: PInt64; Count: Int64): Int64; assembler; nostackframe;
asm
        xor     rax, rax
        test    rsi, rsi
        jle     @done
@loop:
        add     rax, [rdi]
        add     rdi, 8
        dec     rsi
        jnz     @loop
@done:
end;
{$else}
// 其他平台用普通 Pascal 代码
function SumInt64(P: PInt64; Count: Int64): Int64;
begin
  Result := 0;
  while Count > 0 do
  begin
    Inc(Result, P^);
    Inc(P);
    Dec(Count);
  end;
end;
{$endif}

var
  Data: array[0..4] of Int64 = (1, 2, 3, 4, 5);
begin
  WriteLn(SumInt64(@Data[0], Length(Data)));   // 15
end.
